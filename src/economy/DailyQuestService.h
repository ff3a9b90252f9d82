#pragma once
// The daily quests, a service: counts the day's cleared levels and watched rewarded
// videos, keeps each quest's state and rolls the day over 24 hours after the last
// roll-over (checked at start and on every display refresh), all kept in the save file.
// The game screen raises LevelClear on each clear; the quest popup's rows move complete
// quests to Claim and claim them; the main menu's badge reads HasClaimReward.
#include <cstdint>
#include <vector>

#include "economy/DailyDate.h"
#include "economy/GLevelLoopHooks.h"
#include "economy/MasterQuest.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "platform/Event.h"

class DailyQuestService : public GSingleton<DailyQuestService>, public IInitialize, public IStart, public IGUI, public ISaveData {
public:
    enum class eState { Progressing = 0, Claim = 1, Done = 2 };
    // The names of the state visuals in each row.
    static const char* StateName(eState state);

    DailyQuestService();
    ~DailyQuestService() override;

    int VideoWatch() const { return m_VideoWatch; }
    void SetVideoWatch(int value);
    int LevelClear() const { return m_LevelClear; }
    void SetLevelClear(int value);
    const DailyDate& Date() const { return m_Date; }
    void SetDate(engine::DateTime value);
    const std::vector<eState>& States() const { return m_States; }
    void SetStates(std::vector<eState> states);
    const DailyQuestTable& Data() const { return m_Data; }
    // Progressing for an index outside the states.
    eState GetState(int index) const;

    // At least 24 hours since the last roll-over, or never rolled over. A roll-over date
    // ahead of the clock is first brought back to now.
    bool IsNewDay();
    bool HasClaimReward() const { return HasReward() > 0; }
    // Quests complete and not yet claimed.
    int HasReward() const;
    bool IsCompleteAll() const;
    // 0 for an index outside the table.
    int GetReward(int index) const;

    // The day roll-over.
    void CheckData();
    void SetStateToClaim(int index);
    // True, and the quest is Done, only for a complete quest in Claim.
    bool ClaimReward(int index);

    // Rewarded videos count once this event is heard; the bootstrap hands in the
    // advertising's result event (null: videos are not counted).
    void SetRewardVideoEvent(engine::Event<bool>* rewardVideo) { m_RewardVideoEvent = rewardVideo; }
    void OnRewardVideo(bool result);

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    void OnInitialize() override;
    // Also counts the game screen's clears from here on.
    void OnStart() override;
    void DoGUI() override { CheckData(); }

private:
    // The game screen's "one more level cleared".
    class LevelClearHook : public IDailyQuestHook {
    public:
        explicit LevelClearHook(DailyQuestService& service) : service_(service) {}
        void LevelClear() override { service_.SetLevelClear(service_.LevelClear() + 1); }

    private:
        DailyQuestService& service_;
    };

    bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(m_Data.size()); }
    // One state per quest: a saved array of another length is cut or padded.
    void FitStates();

    int m_VideoWatch = 0;
    int m_LevelClear = 0;
    DailyDate m_Date;
    std::vector<eState> m_States;
    DailyQuestTable m_Data;
    engine::Event<bool>* m_RewardVideoEvent = nullptr;
    int m_RewardVideoHandler = 0;
    bool m_InGUI = false;
    LevelClearHook m_LevelClearHook{*this};
};
