/*
 * Keeps the saved coins and links them to the purchase manager, the save and the screens' hooks.
 * Buy only starts the purchase; the coins move when the matching payout comes back through
 * ProcessPayout and ConsumeCoin. Changes made in play go through SetCoin, which marks the data as
 * changed for the save.
 */
#include "monetisation/PiggyBankService.h"

#include <algorithm>
#include <utility>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "ui/HomeHooks.h"

PiggyBankService::~PiggyBankService() {
    // The hook is cleared only if it still points here, so a hook set by another object survives.
    if (GLevelLoopHooks::PiggyBank == this) GLevelLoopHooks::PiggyBank = nullptr;
    HomeHooks::PiggyBankIsBuyable = nullptr;
}

void PiggyBankService::SetCoin(int coin) {
    m_Coin = coin;
    DataChanged = true;
}

bool PiggyBankService::IsBuyable() const { return m_Coin >= GameDefine::PIGGY_BANK_BUYABLE; }

int PiggyBankService::FillState(int coin) {
    if (coin >= GameDefine::PIGGY_BANK_MAX) return 2;
    return coin >= GameDefine::PIGGY_BANK_BUYABLE ? 1 : 0;
}

// The return value can be less than asked: with a limit of 600, adding 50 to 580 stores 600 and
// returns 20, and a full bank returns 0.
int PiggyBankService::AddCoin(int value) {
    int before = m_Coin;
    SetCoin(std::min(m_Coin + value, GameDefine::PIGGY_BANK_MAX));
    return m_Coin - before;
}

void PiggyBankService::ConsumeCoin() {
    if (GCurrency* coin = GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_COIN)) coin->Add(m_Coin);
    SetCoin(0);
}

void PiggyBankService::OnInitialize() {
    GLevelLoopHooks::PiggyBank = this;
    // Looks the instance up on each call instead of capturing this, so it answers false when there
    // is no service.
    HomeHooks::PiggyBankIsBuyable = [] { return Instance() && Instance()->IsBuyable(); };
    GSaveGameManager::Instance()->AddSync(this);
    GIAP* iap = GIAP::Instance();
    // The casts pick the overload: this class is both a product source and a payout handler, so a
    // plain this would be ambiguous.
    iap->Add(static_cast<IIAPHandler*>(this));
    iap->Add(static_cast<IPayoutHandler*>(this));
}

GProduct PiggyBankService::GetProduct() {
    return GIAP::Instance()
        ->CreateProduct(GameDefine::PRODUCT_ID_PIGGY_BANK)
        .SetAppleId(GameDefine::PIGGY_BANK_PRODUCT_ID_PIGGY_BANK_APPLE)
        .SetGoogleId(GameDefine::PIGGY_BANK_PRODUCT_ID_PIGGY_BANK_GOOGLE)
        .SetAsConsumable()
        .AddPayout(PAYOUT_TYPE, 1, "");
}

bool PiggyBankService::ProcessPayout(const std::string& type, double, const std::string&) {
    // Another type is left untouched and reported as not handled. For its own type the quantity of
    // 1 is ignored: the player gets what the bank holds at this moment, so 450 saved coins pay
    // 450.
    if (type != PAYOUT_TYPE) return false;
    ConsumeCoin();
    return true;
}

// Sets the field directly, not through SetCoin, so that loading doesn't count as a change to be
// saved.
void PiggyBankService::Load(ISaveHandler& handler) { m_Coin = handler.Load(GameDefine::USER_DATA_KEY_PIGGY_BANK_COIN, 0); }

void PiggyBankService::Save(ISaveHandler& handler) { handler.Save(GameDefine::USER_DATA_KEY_PIGGY_BANK_COIN, m_Coin); }

void PiggyBankService::Buy(Action success) {
    GIAP::Instance()->PurchaseProduct(GameDefine::PRODUCT_ID_PIGGY_BANK, std::move(success), {});
}

bool PiggyBankService::TryGetLocalizePrice(std::string& price) const {
    return GIAP::Instance()->TryGetLocalizePrice(GameDefine::PRODUCT_ID_PIGGY_BANK, price);
}
