#pragma once
// The home's leaderboard page: the top ten of the weekly, monthly or all-time board with
// the player's own row below, behind the page's own loading panel. One load runs at a
// time and the tabs are off while it does; an answer for a page that was left, or one
// that came after the panel said "TIME OUT", is dropped. On the first visit, signed in
// through the device and online, it asks for a display name first (NameInput).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "online/BackendAnswers.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "ui/GState.h"

class GButton;
class LeaderboardElement;
class LoadingPanel;

class LeaderBoard : public GState {
public:
    static constexpr int kRowCount = 10;

    engine::Ref<GButton> m_WeeklyButton;
    engine::Ref<GButton> m_MonthlyButton;
    engine::Ref<GButton> m_GlobalButton;
    engine::Ref<LoadingPanel> m_LoadingPanel;
    engine::Ref<LeaderboardElement> m_MyElement;
    std::array<engine::Ref<LeaderboardElement>, kRowCount> m_TopUserList;

    static void RegisterScene();

    void LoadWeeklyLeaderboard();
    void LoadMonthlyLeaderboard();
    void LoadGlobalLeaderboard();
    void LoadDefaultLeaderboard() { LoadWeeklyLeaderboard(); }
    // Refused while a load runs.
    void LoadLeaderboard(const std::string& name);
    bool IsLoading() const { return m_Loading; }
    const std::string& BoardName() const { return m_BoardName; }

    void Enter() override;
    void Deactive() override;

protected:
    void InitializeView() override;
    void ResetView() override;

private:
    engine::Sequence IEEnter();
    static engine::Sequence IEPrepareNameInput();
    static bool ShouldAskForName();
    void OnLoaded(int token, std::optional<std::vector<online::LeaderboardEntry>> list,
                  std::optional<online::LeaderboardEntry> own);
    void ResetRows();
    void SetTabs();

    std::string m_BoardName;
    int m_LoadToken = 0;  // moves on with every load and every leave; a load's answer must match
    bool m_Loading = false;
};
