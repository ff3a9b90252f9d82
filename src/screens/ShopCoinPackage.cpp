/*
 * Sells the coin pack chosen by m_Type: the amount is written at wake, the price is requested when
 * the cell is enabled, and a tap starts a purchase whose success sends the coins flying. m_Type
 * has to be set before Awake.
 */
#include "screens/ShopCoinPackage.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "platform/Text.h"
#include "ui/GButton.h"

void ShopCoinPackage::Awake() {
    if (m_TextAmount) m_TextAmount->SetText(std::to_string(CoinPackageService::Instance()->Get(m_Type).Amount));
    if (m_Button) m_Button->onClick().Add([this] { OnClick(); });
}

void ShopCoinPackage::OnEnable() {
    ShowPrice(m_TextPrice.Get(), m_GetPriceSuccess,
              [type = m_Type](std::string& price) { return CoinPackageService::Instance()->TryGetLocalizePrice(type, price); });
}

void ShopCoinPackage::OnClick() {
    // The purchase can finish after the cell is gone, so the callback holds a handle and checks
    // it; a bare this could dangle.
    engine::Ref<ShopCoinPackage> self(this);
    CoinPackageService::Instance()->Buy(m_Type, [self] {
        if (ShopCoinPackage* cell = self.Get()) cell->OnBuySuccess();
    });
}

void ShopCoinPackage::OnBuySuccess() {
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, CoinPackageService::Instance()->Get(m_Type).Amount,
                                       transform(), "", "", HapticType::LightImpact, true, {});
}
