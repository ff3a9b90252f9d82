#include "screens/ButtonBuyPiggyBank.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/Text.h"

void ButtonBuyPiggyBank::OnEnable() {
    if (m_GetPriceSuccess || !m_TextPrice) return;
    std::string price;
    if (!PiggyBankService::Instance()->TryGetLocalizePrice(price)) return;
    m_TextPrice->SetText(price);
    m_GetPriceSuccess = true;
}

void ButtonBuyPiggyBank::OnClick() {
    PiggyBankService* bank = PiggyBankService::Instance();
    if (!bank->IsBuyable()) return;
    int coin = bank->Coin();
    engine::Ref<ButtonBuyPiggyBank> self(this);
    bank->Buy([self, coin] {
        if (ButtonBuyPiggyBank* cell = self.Get()) cell->OnBuySuccess(coin);
    });
}

void ButtonBuyPiggyBank::OnBuySuccess(int coin) {
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, coin, transform(), "", "", HapticType::LightImpact, true, {});
    m_OnBuySuccessEvent();
}
