/*
 * Runs a purchase from tap to reward: OnClick notes the bank's coins and starts the purchase, and
 * the success callback passes that number to OnBuySuccess for the flying icons.
 */
#include "screens/ButtonBuyPiggyBank.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/Text.h"
#include "ui/GButton.h"

void ButtonBuyPiggyBank::OnEnable() {
    ShowPrice(m_TextPrice.Get(), m_GetPriceSuccess,
              [](std::string& price) { return PiggyBankService::Instance()->TryGetLocalizePrice(price); });
}

void ButtonBuyPiggyBank::OnActive() {
    if (m_Button) m_Button->SetInteractable(PiggyBankService::Instance()->IsBuyable());
}

void ButtonBuyPiggyBank::OnClick() {
    PiggyBankService* bank = PiggyBankService::Instance();
    if (!bank->IsBuyable()) return;
    // Read before buying, so the icons show what the bank held at the tap, whatever the purchase
    // does to it.
    int coin = bank->Coin();
    // The cell may be destroyed before the purchase ends; the Ref then gives null and the effect
    // and event are skipped.
    engine::Ref<ButtonBuyPiggyBank> self(this);
    bank->Buy([self, coin] {
        if (ButtonBuyPiggyBank* cell = self.Get()) cell->OnBuySuccess(coin);
    });
}

void ButtonBuyPiggyBank::OnBuySuccess(int coin) {
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, coin, transform(), "", "", HapticType::LightImpact, true, {});
    m_OnBuySuccessEvent();
}
