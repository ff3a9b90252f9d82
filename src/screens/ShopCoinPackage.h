#pragma once
// A coin pack's cell in the shop: the pack's coins and its price once the store has one.
// A tap buys the pack; the coins, already in the total when the purchase succeeds, fly
// from the cell to the counter.
#include "monetisation/CoinPackageService.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ShopCoinPackage : public ShopPackageBase {
public:
    TypeOfCoinPackage m_Type = TypeOfCoinPackage::CoinPackage1;
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_TextAmount;
    engine::Ref<engine::Text> m_TextPrice;
    bool m_GetPriceSuccess = false;

    // The layout sets the fields first and wakes the cell afterwards.
    void Awake() override;
    void OnEnable() override;
    void OnClick();

private:
    void OnBuySuccess();
};
