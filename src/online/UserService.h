#pragma once
// The player's account on top of the backend client: how the player signs in (device or
// social network), a sign-in again at every entry of the home screen until one holds, the
// star count posted to the three boards, a display name for everyone ("Player" and five
// digits, or the social profile's first name), and one leaderboard read together with the
// player's own entry behind a loading indicator.
//
// The star count is posted when it differs from what was posted last in this run, and
// always once after each sign-in. A social path that failed twice in a run is not tried
// again in that run. Every name the game takes passes the service's own name rule.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "online/BackendAnswers.h"
#include "platform/Sequence.h"

class IGLoading;

class UserService : public GSingleton<UserService>, public IInitialize, public ISaveData {
public:
    using Entry = online::LeaderboardEntry;
    using Complete = std::function<void(std::optional<std::vector<Entry>> list, std::optional<Entry> own)>;

    static constexpr int LOGIN_METHOD_DEVICE = 0;
    static constexpr int LOGIN_METHOD_SOCIAL = 1;
    static constexpr const char* LEADERBOARD_GLOBAL_KEY = "Highest Block Value";
    static constexpr const char* LEADERBOARD_MONTHLY_KEY = "Highest Block Value Monthly";
    static constexpr const char* LEADERBOARD_WEEKLY_KEY = "Highest Block Value Weekly";
    // Social sign-ins that may fail in one run before the social path rests until the next.
    static constexpr int SOCIAL_ATTEMPTS_PER_RUN = 2;

    UserService() = default;
    ~UserService() override;

    int LoginMethod = -1;
    bool IsLoginProcessing = false;
    const std::string& UserName() const;

    void SetLoginMethod(int value);
    void LoginWithDeviceID();
    void LoginSocial();
    void Refresh();
    void CheckAndPostScore();
    void PostScoreAllTime(int score);
    void PostScoreMonthly(int score);
    void PostScoreWeekly(int score);
    // loading null: the global loading overlay.
    void GetLeaderboard(const std::string& leaderboardName, IGLoading* loading, Complete complete);
    void RandomUserName();
    void SetUserName(const std::string& userName);

    void OnInitialize() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

private:
    struct LeaderboardLoad {
        bool topDone = false, ownDone = false, success = false;
        std::optional<std::vector<Entry>> list;
        std::optional<Entry> own;
    };
    static void RequestBoth(const std::string& leaderboardName, const std::shared_ptr<LeaderboardLoad>& load);
    engine::Sequence IELoginSocial();
    engine::Sequence IEGetLeaderboard(std::string leaderboardName, IGLoading* loading, Complete complete);
    void OnDeviceSignIn();
    void TakeSocialProfile();
    static int StarCount();

    std::optional<int> m_LastPostedScore;  // since the last sign-in, in this run
    int m_SocialFailures = 0;
};
