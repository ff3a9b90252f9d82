/*
 * Runs the leaderboard service as a child process and the game inside the test process, and lets a
 * test drive and observe both. A test starts the service, boots the game against its address, then
 * steps frames until a screen or a log line appears. The two sides meet over loopback HTTP and
 * through a secret put in both environments. Service output is read back from server.log, while
 * game output collects in lines_ under logMutex_.
 */
#include "online/OnlineFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/Main.h"
#include "app/SceneList.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/LeaderBoard.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/Home.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/HomeHooks.h"

namespace online_tests {

namespace {

// The zeroed address asks for port 0, so the kernel picks an unused port and getsockname tells
// which. The socket is closed before returning because the service has to bind that port itself.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// The writer adds the quotes and escapes, so the callers can splice the result straight into
// hand-written JSON.
std::string Quoted(const std::string& text) {
    engine::JsonWriter w;
    w.String(text);
    return w.Text();
}

}  // namespace

RawAnswer RawHttp(int port, const std::string& method, const std::string& path, const std::string& body,
                  const std::string& ticket) {
    RawAnswer answer;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // Limits each recv to five seconds, so a paused service, which accepts but never answers,
    // gives status 0 instead of a hang.
    timeval limit{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return answer;
    }
    // Connection: close makes the end of the stream mark the end of the reply, which is what the
    // recv loop waits for.
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!ticket.empty()) request += "Authorization: Bearer " + ticket + "\r\n";
    if (!body.empty()) request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // With MSG_NOSIGNAL a peer that has gone away gives an error here instead of a SIGPIPE that
    // would end the test process.
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    close(s);
    // For "HTTP/1.1 200 OK" the first space is at index 8, so atoi reads from 9 and stops after
    // 200. The body starts four characters past the start of the blank-line marker.
    size_t space = reply.find(' ');
    size_t end = reply.find("\r\n\r\n");
    if (space == std::string::npos || end == std::string::npos) return answer;
    answer.status = std::atoi(reply.c_str() + space + 1);
    answer.body = reply.substr(end + 4);
    return answer;
}

BackendServer::~BackendServer() { Stop(); }

bool BackendServer::Start(const std::filesystem::path& folder, int port) {
#ifndef TW_SERVER_BINARY
    (void)folder;
    (void)port;
    return false;
#else
    folder_ = folder;
    std::filesystem::create_directories(folder);
    port_ = port > 0 ? port : FreePort();
    // These strings are built before the fork, so the child only passes their pointers to open and
    // execl.
    std::string portText = std::to_string(port_);
    std::string db = (folder / "tilewright.db").string();
    std::string log = (folder / "server.log").string();
    pid_ = fork();
    if (pid_ == 0) {
        // The kernel kills the service when the thread that forked it ends, so a crashed test
        // leaves no service behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Appending keeps the output of an earlier start in the same folder, so CountLog also
        // counts lines from before a restart.
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("TW_SOCIAL_SECRET", kSocialSecret, 1);
        execl(TW_SERVER_BINARY, TW_SERVER_BINARY, "--port", portText.c_str(), "--db", db.c_str(), nullptr);
        // Reached only when execl failed. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // Refused connections return at once, so 300 tries at 50 ms give about 15 seconds. On failure
    // pid_ stays set, and Stop still ends the child.
    for (int i = 0; i < 300; ++i) {
        if (RawHttp(port_, "GET", "/v1/health").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
#endif
}

// Does nothing once pid_ is -1, so TearDown and the destructor can both call it.
void BackendServer::Stop() {
    if (pid_ <= 0) return;
    // A stopped process leaves SIGTERM pending until it continues, so a paused service has to be
    // resumed first.
    Resume();
    kill(pid_, SIGTERM);
    // Allows about five seconds (100 polls of 50 ms) for an orderly end before SIGKILL. Either way
    // waitpid collects the child, so no zombie remains.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void BackendServer::Pause() {
    if (pid_ > 0 && !paused_) kill(pid_, SIGSTOP);
    paused_ = true;
}

void BackendServer::Resume() {
    if (pid_ > 0 && paused_) kill(pid_, SIGCONT);
    paused_ = false;
}

std::string BackendServer::Log() const {
    std::ifstream in(folder_ / "server.log");
    return {std::istreambuf_iterator<char>(in), {}};
}

int BackendServer::CountLog(const std::string& part) const {
    std::string log = Log();
    int count = 0;
    // Matches do not overlap: "aa" is found twice in "aaaa". The search advances by the length of
    // part, so part must not be empty.
    for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + part.size())) ++count;
    return count;
}

// The login creates the account and yields the ticket that authorises the two requests after it.
// If its reply does not parse, the ticket is empty and they go out without an Authorization
// header.
std::string BackendServer::SeedPlayer(const std::string& deviceId, const std::string& name, int weekly, int monthly,
                                      int allTime, const std::string& country) {
    std::string where = country.empty() ? "" : R"(,"country_code":)" + Quoted(country);
    RawAnswer signIn = RawHttp(port_, "POST", "/v1/login/device",
                               R"({"device_id":)" + Quoted(deviceId) + R"(,"create_account":true)" + where + "}");
    auto doc = engine::JsonDocument::Parse(signIn.body);
    std::string ticket = doc ? std::string(doc->Root().Find("session_ticket").AsString()) : "";
    RawHttp(port_, "PUT", "/v1/player/display-name", R"({"display_name":)" + Quoted(name) + "}", ticket);
    std::string stats = R"({"statistics":[{"name":"Highest Block Value Weekly","value":)" + std::to_string(weekly) +
                        R"(},{"name":"Highest Block Value Monthly","value":)" + std::to_string(monthly) +
                        R"(},{"name":"Highest Block Value","value":)" + std::to_string(allTime) + "}]}";
    RawHttp(port_, "POST", "/v1/player/statistics", stats, ticket);
    return ticket;
}

void OnlineFixture::SetUp() {
#ifndef TW_SERVER_BINARY
    // The skip returns from SetUp and the test body does not run, but TearDown still does.
    GTEST_SKIP() << "built without the leaderboard service (TW_SERVER=OFF)";
#endif
    EngineFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    setenv("TW_SOCIAL_SECRET", kSocialSecret, 1);
    data_.emplace("tw-online");
    serverFolder_.emplace("tw-online-server");
    puzzle::PackageCatalogue::ResetShared();
    // Log calls can come from other threads, hence the lock; the view is copied into a string
    // because the text need not outlive the call.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view text) {
        std::lock_guard lock(logMutex_);
        lines_.emplace_back(text);
    });
}

void OnlineFixture::TearDown() {
    // The game goes first, while the service and both folders still exist. The sink captures this,
    // so it must be removed before the fixture is destroyed, and the folders go only after the
    // service has stopped using them.
    engine::Engine::Reset();
    Main::Stop();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    GBackendManager::SetAddressOverride("");
    HomeHooks::Reset();
    puzzle::PackageCatalogue::ResetShared();
    server.Stop();
    unsetenv("TW_SOCIAL_SECRET");
    data_.reset();
    serverFolder_.reset();
    EngineFixture::TearDown();
}

void OnlineFixture::StartServer() { ASSERT_TRUE(server.Start(serverFolder_->Path())) << server.Log(); }

void OnlineFixture::Boot(const std::string& address, const char* scenario, bool refreshOnEntry) {
    std::string error;
    ASSERT_TRUE(engine::Services::UseScenario(scenario, &error)) << error;
    GBackendManager::SetAddressOverride(address);
    Main::Start();
    engine::Log::SetEnabled(true);  // the developer switch turned the chatter off
    // Cleared after Main::Start but before the first scene loads, so the home finds no hook on
    // entry.
    if (!refreshOnEntry) HomeHooks::UserServiceRefresh = nullptr;
    puzzle::PackageCellData* first = puzzle::PackageCatalogue::Shared().At(0);
    ASSERT_TRUE(first && first->m_PackageDefinition);
    first->m_PackageDefinition->SetClearCount(first->m_PackageDefinition->GetTotalLevelCount());
    ASSERT_TRUE(app::LoadFirstScene());
    ASSERT_TRUE(RunUntil([] {
        GState* home = Screen(GameDefine::SCENE_NAME_HOME);
        return home && home->IsActive();
    }, 40 * 60));
    RunSeconds(0.5f);  // the fade in
}

// An empty address means the running server here, which is why BootHomeWithoutService calls Boot
// directly.
void OnlineFixture::BootHome(const std::string& address, const char* scenario, bool refreshOnEntry) {
    Boot(address.empty() ? server.Address() : address, scenario, refreshOnEntry);
}

// The data folder, the service and lines_ are left alone, so saves carry over and HasLine can
// still match a line from the earlier launch.
void OnlineFixture::Relaunch(const std::string& address, const char* scenario) {
    engine::Engine::Reset();
    Main::Stop();
    puzzle::PackageCatalogue::ResetShared();
    BootHome(address, scenario);
}

void OnlineFixture::EnterHomeAgain() {
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME);
    RunSeconds(1.f);
}

// Returns null when there is no home or the page is not a LeaderBoard.
LeaderBoard* OnlineFixture::OpenLeaderBoard() {
    auto* home = dynamic_cast<Home*>(Screen(GameDefine::SCENE_NAME_HOME));
    if (!home) return nullptr;
    home->SetScreen(GameDefine::SCENE_NAME_LEADER_BOARD, false, false);
    RunFrames(3);
    return dynamic_cast<LeaderBoard*>(Screen(GameDefine::SCENE_NAME_LEADER_BOARD));
}

void OnlineFixture::AddStars(int stars) { GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(stars); }

GState* OnlineFixture::Screen(const std::string& name) {
    GFlow* flow = GFlow::Instance();
    return flow ? flow->GetScene(name) : nullptr;
}

bool OnlineFixture::HasLine(const std::string& part) const { return CountLines(part) > 0; }

// Counts lines, not occurrences: a line "a a" counts once for "a" here, but twice in CountLog.
int OnlineFixture::CountLines(const std::string& part) const {
    std::lock_guard lock(logMutex_);
    int count = 0;
    for (const std::string& line : lines_)
        if (line.find(part) != std::string::npos) ++count;
    return count;
}

bool OnlineFixture::RunUntilServerLogged(const std::string& part, int count, float seconds) {
    // The count covers the whole log, not just what follows this call, so waiting for a second
    // occurrence needs a count of 2.
    return RunUntilInRealTime([&] { return server.CountLog(part) >= count; }, seconds);
}

bool OnlineFixture::RunUntilLogged(const std::string& part, float seconds) {
    return RunUntilInRealTime([&] { return HasLine(part); }, seconds);
}

// The time limit becomes a frame count: 2 seconds at a step of 0.25 would be 8 frames. Each frame
// lasts at least one step, and slow frames are not made up for, so the wait can exceed seconds. A
// predicate that already holds runs no frame.
bool OnlineFixture::RunUntilInRealTime(const std::function<bool()>& predicate, float seconds) {
    auto frame = std::chrono::duration<float>(kStep);
    for (int i = static_cast<int>(seconds / kStep); i > 0; --i) {
        if (predicate()) return true;
        auto next = std::chrono::steady_clock::now() + frame;
        RunFrames(1);
        std::this_thread::sleep_until(next);
    }
    // Catches what the last frame brought about, and is the only check when seconds is shorter
    // than one step.
    return predicate();
}

// Loads the file afresh on each call, so it shows what the game has written, not what it holds in
// memory. A missing key gives an empty string.
std::string OnlineFixture::StoredString(const std::string& key) const {
    engine::SaveFile file(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
    file.Load();
    return file.GetString(key, "");
}

int OnlineFixture::StoredInt(const std::string& key, int fallback) const {
    engine::SaveFile file(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
    file.Load();
    return file.GetInt(key, fallback);
}

}  // namespace online_tests
