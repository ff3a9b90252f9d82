#pragma once
// What the game screen asks of services that join the game after it: the daily quests
// count cleared levels, the star chest says whether it can be opened (then the player goes
// home instead of to the next level), the piggy bank says whether its drop popup is there
// to open after a clear. Each service sets its hook when it starts; a hook left empty is
// inert and the game screen goes on without it.
class IDailyQuestHook {
public:
    virtual ~IDailyQuestHook() = default;
    // One more cleared level today.
    virtual void LevelClear() = 0;
};

class IStarRewardHook {
public:
    virtual ~IStarRewardHook() = default;
    virtual bool Receivable() const = 0;
};

class IPiggyBankHook {
public:
    virtual ~IPiggyBankHook() = default;
    // The "PiggyBankReceive" popup can be opened to drop this clear's coins.
    virtual bool CanReceive() const = 0;
};

struct GLevelLoopHooks {
    static inline IDailyQuestHook* DailyQuest = nullptr;
    static inline IStarRewardHook* StarReward = nullptr;
    static inline IPiggyBankHook* PiggyBank = nullptr;
};
