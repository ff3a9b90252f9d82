/*
 * Feeds two daily counters from the level hook and the reward video event, and lets each quest
 * judge its completion from this object. A quest goes from Progressing to Claim to Done, and
 * CheckData puts all quests and counters back together once a day has passed. Setters raise
 * DataChanged when they alter saved data. ClaimReward only records the claim; the amount comes
 * from GetReward.
 */
#include "economy/DailyQuestService.h"

#include <algorithm>

#include "framework/GSaveGameManager.h"
#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"

const char* DailyQuestService::StateName(eState state) {
    switch (state) {
        case eState::Claim: return "Claim";
        case eState::Done: return "Done";
        case eState::Progressing: break;
    }
    return "Progressing";
}

DailyQuestService::DailyQuestService() : m_Data(MakeDailyQuestTable()) {}

DailyQuestService::~DailyQuestService() {
    // Cleared only if it is still this object's hook, so one installed by another instance stays.
    if (GLevelLoopHooks::DailyQuest == &m_LevelClearHook) GLevelLoopHooks::DailyQuest = nullptr;
    // The handler captures this, so it must not outlive the service. The id stays 0 until
    // OnInitialize subscribes.
    if (m_RewardVideoEvent && m_RewardVideoHandler) m_RewardVideoEvent->Remove(m_RewardVideoHandler);
    if (GUpdateManager* manager = GUpdateManager::Instance(); manager && m_InGUI) manager->RemoveGUI(this);
}

void DailyQuestService::SetVideoWatch(int value) {
    if (m_VideoWatch == value) return;
    m_VideoWatch = value;
    DataChanged = true;
}

void DailyQuestService::SetLevelClear(int value) {
    if (m_LevelClear == value) return;
    m_LevelClear = value;
    DataChanged = true;
}

void DailyQuestService::SetDate(engine::DateTime value) {
    if (m_Date.Set(value)) DataChanged = true;
}

void DailyQuestService::SetStates(std::vector<eState> states) {
    // The length is not checked here; GetState reads a missing entry as Progressing.
    m_States = std::move(states);
    DataChanged = true;
}

DailyQuestService::eState DailyQuestService::GetState(int index) const {
    return index >= 0 && index < static_cast<int>(m_States.size()) ? m_States[static_cast<size_t>(index)] : eState::Progressing;
}

// Not strict: exactly 24 hours already makes a new day.
bool DailyQuestService::IsNewDay() { return m_Date.HasPassed(1.0, false, DataChanged); }

int DailyQuestService::HasReward() const {
    int count = 0;
    // Counts complete quests in Progressing as well as in Claim, so a reward shows before a row
    // has moved its quest to Claim.
    for (size_t i = 0; i < m_Data.size(); ++i)
        if (GetState(static_cast<int>(i)) != eState::Done && m_Data[i]->IsComplete(*this)) ++count;
    return count;
}

bool DailyQuestService::IsCompleteAll() const {
    // Also true for an empty list, which is what m_States is before Load or CheckData fills it.
    return std::all_of(m_States.begin(), m_States.end(), [](eState s) { return s == eState::Done; });
}

int DailyQuestService::GetReward(int index) const { return IsValid(index) ? m_Data[static_cast<size_t>(index)]->Reward : 0; }

void DailyQuestService::CheckData() {
    if (!IsNewDay()) return;
    // The next day runs from this check, not from midnight: a roll-over due at 9:00 but noticed at
    // 15:00 makes the next one due at 15:00. Without the new date, every refresh would reset the
    // quests again.
    SetDate(engine::Clock::UtcNow());
    SetStates(std::vector<eState>(m_Data.size(), eState::Progressing));
    SetLevelClear(0);
    SetVideoWatch(0);
    DataChanged = true;
}

void DailyQuestService::SetStateToClaim(int index) {
    // Only Progressing moves on, so a Done quest cannot be claimed a second time.
    if (!IsValid(index) || GetState(index) != eState::Progressing) return;
    m_States[static_cast<size_t>(index)] = eState::Claim;
    DataChanged = true;
}

bool DailyQuestService::ClaimReward(int index) {
    if (!IsValid(index) || GetState(index) != eState::Claim) return false;
    // Completion is tested again because a Claim state may come from the save file while the
    // counters fall short.
    if (!m_Data[static_cast<size_t>(index)]->IsComplete(*this)) return false;
    m_States[static_cast<size_t>(index)] = eState::Done;
    DataChanged = true;
    return true;
}

void DailyQuestService::OnRewardVideo(bool result) {
    if (result) SetVideoWatch(m_VideoWatch + 1);
}

void DailyQuestService::FitStates() {
    m_States.resize(m_Data.size(), eState::Progressing);
    // A saved number that matches no state becomes Progressing.
    for (eState& s : m_States)
        if (s != eState::Claim && s != eState::Done) s = eState::Progressing;
}

void DailyQuestService::Load(ISaveHandler& handler) {
    m_VideoWatch = handler.Load(GameDefine::USER_DATA_KEY_DAILY_QUEST_VIDEO_WATCH, 0);
    m_LevelClear = handler.Load(GameDefine::USER_DATA_KEY_DAILY_QUEST_LEVEL_CLEAR, 0);
    m_Date.Load(handler, GameDefine::USER_DATA_KEY_DAILY_QUEST_DATE);
    m_States = handler.Load(GameDefine::USER_DATA_KEY_DAILY_QUEST_STATES, std::vector<eState>{});
    FitStates();
}

void DailyQuestService::Save(ISaveHandler& handler) {
    handler.Save(GameDefine::USER_DATA_KEY_DAILY_QUEST_VIDEO_WATCH, m_VideoWatch);
    handler.Save(GameDefine::USER_DATA_KEY_DAILY_QUEST_LEVEL_CLEAR, m_LevelClear);
    m_Date.Save(handler, GameDefine::USER_DATA_KEY_DAILY_QUEST_DATE);
    handler.Save(GameDefine::USER_DATA_KEY_DAILY_QUEST_STATES, m_States);
}

void DailyQuestService::OnInitialize() {
    // The event must be handed in before this runs, or no videos are counted.
    if (m_RewardVideoEvent) m_RewardVideoHandler = m_RewardVideoEvent->Add([this](bool result) { OnRewardVideo(result); });
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
}

void DailyQuestService::OnStart() {
    GLevelLoopHooks::DailyQuest = &m_LevelClearHook;
    // Joining the refresh runs the first roll-over check at once.
    if (GUpdateManager* manager = GUpdateManager::Instance()) {
        manager->AddGUI(this);
        // Tells the destructor that there is a registration to undo.
        m_InGUI = true;
    } else {
        // With no manager to drive DoGUI, this is the only check made from here.
        CheckData();
    }
}
