/*
 * Grants the daily VIP coins and hints and saves the date of the last claim, its only state. The
 * home's hook and ClaimDailyReward share one claimable test, so the popup and the payout follow
 * the same rule.
 */
#include "economy/VipDailyRewardService.h"

#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "ui/HomeHooks.h"

namespace {
void AddTo(const char* currencyName, int amount) {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    if (GCurrency* currency = currencies ? currencies->Get(currencyName) : nullptr) currency->Add(amount);
}
}  // namespace

// Not const: the check can correct a date ahead of the clock, and DataChanged goes along so that
// the correction is saved.
bool VipDailyRewardService::IsDailyRewardClaimable() { return m_Date.HasPassed(1.0, true, DataChanged); }

bool VipDailyRewardService::ClaimDailyReward() {
    if (!IsDailyRewardClaimable()) return false;
    // Stamped before the payout, so a second claim straight after fails the test above.
    m_Date.Set(engine::Clock::UtcNow());
    DataChanged = true;
    AddTo(GameDefine::CURRENCY_NAME_COIN, GameDefine::VIP_NEW_DAILY_COIN);
    AddTo(GameDefine::CURRENCY_NAME_HINT, GameDefine::VIP_NEW_DAILY_HINT);
    return true;
}

void VipDailyRewardService::Load(ISaveHandler& handler) { m_Date.Load(handler, GameDefine::USER_DATA_KEY_DAILY_VIP_REWARD_DATE); }

void VipDailyRewardService::Save(ISaveHandler& handler) { m_Date.Save(handler, GameDefine::USER_DATA_KEY_DAILY_VIP_REWARD_DATE); }

// The hook's lambda holds this service's pointer, so it must not outlive it.
VipDailyRewardService::~VipDailyRewardService() { HomeHooks::DailyVipRewardClaimable = nullptr; }

void VipDailyRewardService::OnInitialize() {
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
    HomeHooks::DailyVipRewardClaimable = [this] { return IsDailyRewardClaimable(); };
}
