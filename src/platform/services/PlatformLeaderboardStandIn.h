#pragma once
// The system's game-services leaderboard on this machine: authentication succeeds, fails
// (the player declined) or hangs as the scenario says; reported scores are kept per
// leaderboard; the leaderboard screen is a log line and a count, since the desktop has no
// such screen.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/services/PlatformLeaderboardSdk.h"
#include "platform/services/StandIn.h"

namespace engine {

class PlatformLeaderboardStandIn : public IPlatformLeaderboardSdk, public StandIn {
public:
    static constexpr ServiceCall kAuthenticate{"Authenticate", 0.5};
    static constexpr ServiceCall kReportScore{"ReportScore", 0.3};
    static constexpr ServiceCall kCalls[] = {kAuthenticate, kReportScore};
    static constexpr ServiceDescription kDescription{"platform_leaderboard", kCalls};

    PlatformLeaderboardStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario);

    void AuthenticateLocalPlayer(std::function<void(bool success)> answer) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> answer) override;
    void ShowLeaderboardUI() override;

    int ShowCount() const { return shows_.load(); }
    // The last score reported to the leaderboard, -1 when none.
    int64_t Score(const std::string& leaderboardId) const;

private:
    std::atomic<int> shows_{0};
    mutable std::mutex mutex_;
    std::map<std::string, int64_t> scores_;
};

}  // namespace engine
