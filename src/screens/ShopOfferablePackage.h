#pragma once
// The base of the cells that can sell the special offer (the bundles and remove ads):
// the price once the store has one, and, with m_CheckRefreshActive, a cell that hides
// itself when its product should not be offered (ShouldShow). It looks again whenever
// its shop activates and after a purchase, which then raises m_OnBuySuccessEvent. The
// layout sets the fields first and wakes the cell afterwards.
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ShopOfferablePackage : public ShopPackageBase {
public:
    bool m_IsSpecialOffer = false;
    bool m_CheckRefreshActive = false;
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_TextPrice;
    engine::Event<> m_OnBuySuccessEvent;
    bool m_GetPriceSuccess = false;

    void Awake() override;
    void OnEnable() override;
    void OnActive() override { RefreshActive(); }
    void RefreshActive();
    virtual void OnClick() = 0;

protected:
    virtual bool TryGetLocalizePrice(std::string& price) const = 0;
    virtual bool ShouldShow() const = 0;
    // A purchase's success action that reaches the cell only while it lives.
    std::function<void()> OnSuccess();
    virtual void OnBuySuccess();
};
