#pragma once
// The piggy bank's buy cell: shows the bank's price once the store has one, and on a tap
// buys the bank, then flies its coins (already in the coin total) to the coin counter and
// raises m_OnBuySuccessEvent. A bank that cannot be bought yet is not bought, whatever
// the button it sits on allows. The layout binds m_Button's click to OnClick.
#include "platform/Event.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ButtonBuyPiggyBank : public ShopPackageBase {
public:
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_TextPrice;
    engine::Event<> m_OnBuySuccessEvent;
    bool m_GetPriceSuccess = false;

    void OnEnable() override;
    // In the shop the button is usable only while the bank can be bought.
    void OnActive() override;
    void OnClick();

private:
    void OnBuySuccess(int coin);
};
