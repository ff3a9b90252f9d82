#pragma once
// The rate button: opens this game's own store page, after telling the rating service
// that the player went to rate and raising its own Rate.OnRate (a popup closes on it).
// The store id is the build's setting.
#include "platform/Event.h"
#include "ui/GButtonLink.h"

// The rating service, which lives above the screen kit, hears of each rating through this.
class IRateService {
public:
    virtual ~IRateService() = default;
    virtual void OnRate() = 0;
};

class GButtonRate : public GButtonDevice {
public:
    struct RateSettings {
        engine::Event<> OnRate;
    };
    RateSettings Rate;

    // Set by the rating service while it lives.
    static inline IRateService* Service = nullptr;

    void OnBeforeOpen() override;

protected:
    std::string AppId() const override;
};
