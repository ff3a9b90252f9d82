/*
 * Measures the star total against chest steps of kStep stars. The total is read afresh from the
 * currency manager each time; only the last shown count and the next target are stored and saved.
 * Registration in Initialize comes before the load in PreStart, and OnStart then fills whatever
 * the load left unset.
 */
#include "economy/StarRewardService.h"

#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"

namespace {
constexpr int kUnset = -1;
constexpr int kStep = GameDefine::STAR_REWARD_STEP_AMOUNT;
}  // namespace

StarRewardService::~StarRewardService() {
    if (GLevelLoopHooks::StarReward == this) GLevelLoopHooks::StarReward = nullptr;
}

int StarRewardService::Stars() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    return star ? star->Value() : 0;
}

// Integer division drops the remainder: with steps of 5, 13 stars give 10.
int StarRewardService::StartTargetStar() { return Stars() / kStep * kStep; }

bool StarRewardService::Receivable() const { return Stars() >= m_TargetStar; }

void StarRewardService::GetStartEndTarget(int value, int& from, int& to) {
    from = value / kStep * kStep;
    to = from + kStep;
}

void StarRewardService::SetCurrentStar(int value) {
    if (m_CurrentStar == value) return;
    m_CurrentStar = value;
    DataChanged = true;
}

// Unlike SetCurrentStar, marks the data for saving even when the value is the same.
void StarRewardService::UpdateCurrent(int value) {
    m_CurrentStar = value;
    DataChanged = true;
}

// Counts from the present stars, not the old target: 17 stars give 20 even if the target was 5,
// and exactly 10 give 15.
void StarRewardService::NextTarget() {
    m_TargetStar = StartTargetStar() + kStep;
    DataChanged = true;
}

void StarRewardService::Load(ISaveHandler& handler) {
    m_CurrentStar = handler.Load(GameDefine::USER_DATA_KEY_STAR_REWARD_CURRENT, kUnset);
    m_TargetStar = handler.Load(GameDefine::USER_DATA_KEY_STAR_REWARD_TARGET, kUnset);
}

void StarRewardService::Save(ISaveHandler& handler) {
    handler.Save(GameDefine::USER_DATA_KEY_STAR_REWARD_CURRENT, m_CurrentStar);
    handler.Save(GameDefine::USER_DATA_KEY_STAR_REWARD_TARGET, m_TargetStar);
}

void StarRewardService::OnInitialize() {
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
}

void StarRewardService::OnStart() {
    if (m_CurrentStar == kUnset) UpdateCurrent(Stars());
    if (m_TargetStar == kUnset) NextTarget();
    // Published last, so Receivable is not asked through the hook while the target is still unset.
    GLevelLoopHooks::StarReward = this;
}
