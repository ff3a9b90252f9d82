#pragma once
// Whether the player has gone to the store to rate the game, kept in the synchronised
// save ("Orvellis.Promotion.Rate"). The rate button reports it; the home asks no more
// once it is set, and it is never unset.
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "ui/GButtonRate.h"

class GRate : public GSingleton<GRate>, public IInitialize, public ISaveData, public IRateService {
public:
    ~GRate() override;

    bool IsRate() const { return m_IsRate; }
    // A second rating changes nothing.
    void OnRate() override;

    void OnInitialize() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

private:
    bool m_IsRate = false;
};
