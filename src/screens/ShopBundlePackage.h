#pragma once
// A bundle's cell: its coins, "x" and its hints, and its price once the store has one. A
// tap buys the bundle; the coins (already in the total) fly from the cell, the hints
// arrive without a flight, and m_OnBuySuccessEvent is raised.
//
// With m_CheckRefreshActive the cell hides itself when the bundle can no longer be bought;
// a cell selling the special offer (m_IsSpecialOffer) shows only while the offer of the
// moment is its bundle. It looks again after a purchase and whenever its shop activates.
#include "monetisation/BundlePackageService.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ShopBundlePackage : public ShopPackageBase {
public:
    bool m_IsSpecialOffer = false;
    bool m_CheckRefreshActive = false;
    TypeOfBundlePackage m_Type = TypeOfBundlePackage::NoviceBundle;
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_TextAmount;
    engine::Ref<engine::Text> m_TextHint;
    engine::Ref<engine::Text> m_TextPrice;
    engine::Event<> m_OnBuySuccessEvent;
    bool m_GetPriceSuccess = false;

    // The bundle's Id.
    const std::string& Id() const;

    // The layout sets the fields first and wakes the cell afterwards.
    void Awake() override;
    void OnEnable() override;
    void OnActive() override;
    void RefreshActive();
    void OnClick();

private:
    bool ShouldShow() const;
    void OnBuySuccess();
};
