#pragma once
// The daily reward, a service: a seven-day cycle of coin amounts, one claim at most per
// 24 hours (a missed day does not reset the cycle; day 7 is followed by day 1). The home
// offers its popup when HasClaimReward holds; the popup pays and calls ClaimReward.
#include "economy/DailyDate.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"

class DailyRewardService : public GSingleton<DailyRewardService>, public IInitialize, public ISaveData {
public:
    ~DailyRewardService() override;

    static constexpr int kCycleLength = 7;

    // The cycle day to claim next, 0 to 6.
    int Index() const { return m_Index; }
    bool HasClaimAgain() const { return m_HasClaimAgain; }
    const DailyDate& Date() const { return m_Date; }
    // Coins of a cycle day.
    static int DayAmount(int index);

    // More than 24 hours since the last claim, or never claimed. A claim date ahead of
    // the clock is first brought back to now.
    bool IsNewDay();
    bool HasReward() { return IsNewDay(); }
    bool HasClaimReward() { return IsNewDay(); }
    void ClaimReward();
    void ClaimAgain();

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    // Also answers the home's automatic popups from here on.
    void OnInitialize() override;

private:
    int m_Index = 0;
    DailyDate m_Date;
    bool m_HasClaimAgain = false;
};
