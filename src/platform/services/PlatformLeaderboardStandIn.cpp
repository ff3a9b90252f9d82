/*
 * Each asynchronous call hands Answer a success handler and a failure handler, and both end in the
 * caller's callback. A score is stored only when the success handler runs, so Score sees it after
 * that, not once ReportScore returns.
 */
#include "platform/services/PlatformLeaderboardStandIn.h"

#include "platform/Log.h"

namespace engine {

PlatformLeaderboardStandIn::PlatformLeaderboardStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario)
    : StandIn(kDescription, dispatcher, scenario) {}

void PlatformLeaderboardStandIn::AuthenticateLocalPlayer(std::function<void(bool success)> answer) {
    Answer(kAuthenticate, [answer] { answer(true); }, [answer](const std::string&) { answer(false); });
}

void PlatformLeaderboardStandIn::ReportScore(int64_t score, const std::string& leaderboardId,
                                             std::function<void(bool success)> answer) {
    Answer(
        kReportScore,
        [this, score, leaderboardId, answer] {
            {
                // The inner block frees mutex_ before the callback runs, so a callback may call
                // Score without deadlock.
                std::lock_guard lock(mutex_);
                // A later report replaces an earlier one even when lower: 500, then 300, leaves
                // 300.
                scores_[leaderboardId] = score;
            }
            answer(true);
        },
        [answer](const std::string&) { answer(false); });
}

void PlatformLeaderboardStandIn::ShowLeaderboardUI() {
    ++shows_;
    Log::Info("PlatformLeaderboardStandIn - the system's leaderboard screen opens");
}

int64_t PlatformLeaderboardStandIn::Score(const std::string& leaderboardId) const {
    std::lock_guard lock(mutex_);
    auto it = scores_.find(leaderboardId);
    return it == scores_.end() ? -1 : it->second;
}

}  // namespace engine
