/*
 * Steps an index round the reward cycle and keeps the time of the last claim. ClaimReward neither
 * tests the wait nor pays, so callers check HasClaimReward first and read the amount for Index
 * before claiming, as the claim moves the index on.
 */
#include "economy/DailyRewardService.h"

#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "ui/HomeHooks.h"

namespace {
// Non-negative modulo: a stored index outside the cycle wraps into it.
int CycleDay(int index) { return ((index % DailyRewardService::kCycleLength) + DailyRewardService::kCycleLength) % DailyRewardService::kCycleLength; }
}  // namespace

// CycleDay keeps the array index within 0 to 6: 7 gives 0, and -1 gives 6.
int DailyRewardService::DayAmount(int index) { return GameDefine::DAILY_REWARD_DAY_AMOUNT[static_cast<size_t>(CycleDay(index))]; }

// Strict: exactly 24 hours is not yet enough.
bool DailyRewardService::IsNewDay() { return m_Date.HasPassed(1.0, true, DataChanged); }

void DailyRewardService::ClaimReward() {
    m_HasClaimAgain = false;
    // After index 6 comes 0.
    m_Index = CycleDay(m_Index + 1);
    m_Date.Set(engine::Clock::UtcNow());
    DataChanged = true;
}

void DailyRewardService::ClaimAgain() {
    m_HasClaimAgain = true;
    DataChanged = true;
}

void DailyRewardService::Load(ISaveHandler& handler) {
    // Wrapped on loading, so Index stays in range whatever was saved.
    m_Index = CycleDay(handler.Load(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX, 0));
    m_Date.Load(handler, GameDefine::USER_DATA_KEY_DAILY_REWARD_DATE);
    m_HasClaimAgain = handler.Load(GameDefine::USER_DATA_KEY_DAILY_REWARD_CLAIM_AGAIN, false);
}

void DailyRewardService::Save(ISaveHandler& handler) {
    handler.Save(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX, m_Index);
    m_Date.Save(handler, GameDefine::USER_DATA_KEY_DAILY_REWARD_DATE);
    handler.Save(GameDefine::USER_DATA_KEY_DAILY_REWARD_CLAIM_AGAIN, m_HasClaimAgain);
}

// The hook captures this, so it is cleared before the object goes.
DailyRewardService::~DailyRewardService() { HomeHooks::DailyRewardHasClaimReward = nullptr; }

void DailyRewardService::OnInitialize() {
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
    HomeHooks::DailyRewardHasClaimReward = [this] { return HasClaimReward(); };
}
