#pragma once
// The game's online side against the real leaderboard service: tilewright-server runs as
// a child process in the test's own folder on its embedded store, on a free port, sharing
// the social secret with the game's social stand-in; the test boots the real game over a
// fresh data folder with the first pack done, so the splash leads home. The log (from
// every thread) is kept, and the service's own log can be read back.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GState;
class LeaderBoard;

namespace online_tests {

inline constexpr const char* kSocialSecret = "online-tests-shared-secret";

struct RawAnswer {
    int status = 0;  // 0: no answer
    std::string body;
};

// One HTTP/1.1 exchange over a plain socket, for seeding the service and asking its health.
RawAnswer RawHttp(int port, const std::string& method, const std::string& path, const std::string& body = "",
                  const std::string& ticket = "");

class BackendServer {
public:
    ~BackendServer();

    // Starts in folder (made if missing) on port (0: a free one); false when it never
    // answered its health check.
    bool Start(const std::filesystem::path& folder, int port = 0);
    // SIGTERM, then waits; what it stored stays in its folder.
    void Stop();
    void Pause();   // SIGSTOP: connections are accepted, nothing is answered
    void Resume();  // SIGCONT
    int Port() const { return port_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Log() const;
    int CountLog(const std::string& part) const;

    // A player signed in by device id, with a name and a value on each board; its ticket.
    std::string SeedPlayer(const std::string& deviceId, const std::string& name, int weekly, int monthly, int allTime,
                           const std::string& country = "");

private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool paused_ = false;
    std::filesystem::path folder_;
};

class OnlineFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the service; the test fails (and stops) when it does not come up.
    void StartServer();
    // Boots the game with the service at address (the server's when empty) and runs until
    // the home screen is shown; without refreshOnEntry the home signs nobody in.
    void BootHome(const std::string& address = "", const char* scenario = "{}", bool refreshOnEntry = true);
    // The same with no service address set anywhere.
    void BootHomeWithoutService(const char* scenario = "{}") { Boot("", scenario, true); }
    // Ends the run as a process end does and boots again over the same data folder.
    void Relaunch(const std::string& address = "", const char* scenario = "{}");
    // Leaves home for a moment and enters it again, as coming back from a level does.
    void EnterHomeAgain();
    // Shows the leaderboard page and lets its entry run.
    LeaderBoard* OpenLeaderBoard();

    static void AddStars(int stars);
    static GState* Screen(const std::string& name);
    bool HasLine(const std::string& part) const;
    int CountLines(const std::string& part) const;
    // Runs frames until the service's log holds part count times (at most seconds of game time).
    bool RunUntilServerLogged(const std::string& part, int count = 1, float seconds = 15);
    bool RunUntilLogged(const std::string& part, float seconds = 15);
    // Runs frames no faster than real time until the predicate holds or seconds have passed.
    bool RunUntilInRealTime(const std::function<bool()>& predicate, float seconds);
    // Every wait here keeps to the service's pace: at full speed a busy machine runs the
    // game's own time-outs out before an answer that is still on its way.
    template <class P>
    bool RunUntil(P predicate, int maxFrames = 600) {
        return RunUntilInRealTime(predicate, static_cast<float>(maxFrames) * kStep);
    }
    // The sync save file as stored on disk (after a pause).
    std::string StoredString(const std::string& key) const;
    int StoredInt(const std::string& key, int fallback) const;

    BackendServer server;
    std::optional<testing_support::ScratchDataFolder> data_;
    std::optional<testing_support::ScratchFolder> serverFolder_;

private:
    void Boot(const std::string& address, const char* scenario, bool refreshOnEntry);
    mutable std::mutex logMutex_;
    std::vector<std::string> lines_;
};

}  // namespace online_tests
