#pragma once
// The remove-ads cell: its price once the store has one and, where the layout gives it a
// coin text, the bonus coins of the special offer. A tap buys remove ads; a cell selling
// the special offer (m_IsSpecialOffer) then flies the bonus coins in, granting them. After
// a purchase m_OnBuySuccessEvent is raised.
//
// With m_CheckRefreshActive the cell hides itself once ads are removed; otherwise a plain
// cell hides while remove ads is the special offer of the moment, and a special-offer cell
// shows only then.
#include "platform/Event.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ShopRemoveAdPackage : public ShopPackageBase {
public:
    bool m_IsSpecialOffer = false;
    bool m_CheckRefreshActive = false;
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_TextPrice;
    engine::Ref<engine::Text> m_TextCoin;  // optional
    engine::Event<> m_OnBuySuccessEvent;
    bool m_GetPriceSuccess = false;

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
