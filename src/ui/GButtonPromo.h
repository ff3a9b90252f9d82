#pragma once
// The promotion button: while the promotion service has another app to promote (its logo
// downloaded), it shows its container with that logo and opens that app's store page;
// otherwise the container stays hidden and a click does nothing. It looks again whenever
// it is shown and at every display refresh, so a logo that arrives later appears.
#include <memory>
#include <string>

#include "framework/Lifecycle.h"
#include "platform/Object.h"
#include "ui/GButtonLink.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// A promoted app ready to show: its store id and its downloaded logo.
struct GPromoData {
    std::string Id;
    std::shared_ptr<engine::Sprite> Texture;
};

// The promotion service, which lives above the screen kit, answers the button through this.
class IPromoService {
public:
    virtual ~IPromoService() = default;
    // Null while there is nothing to promote.
    virtual const GPromoData* Promo() const = 0;
};

class GButtonPromo : public GButtonDevice, public IGUI {
public:
    struct PromoSettings {
        engine::Ref<engine::Image> Image;
        engine::Ref<engine::GameObject> Container;
    };
    PromoSettings Promo;

    // Set by the promotion service while it lives.
    static inline IPromoService* Service = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void DoGUI() override;
    void Click() override;

protected:
    std::string AppId() const override { return m_AppId; }

private:
    void Refresh();

    std::string m_AppId;
    std::shared_ptr<engine::Sprite> m_Shown;
};
