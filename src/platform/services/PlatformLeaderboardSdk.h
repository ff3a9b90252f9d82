#pragma once
// The operating system's game-services leaderboard: the local player's authentication,
// score reports and the system's own leaderboard screen. Answers arrive on a worker
// thread; ShowLeaderboardUI is for the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class IPlatformLeaderboardSdk {
public:
    virtual ~IPlatformLeaderboardSdk() = default;

    virtual void AuthenticateLocalPlayer(std::function<void(bool success)> answer) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> answer) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace engine
