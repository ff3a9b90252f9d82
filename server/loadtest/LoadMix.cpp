/*
 * Plays one player's requests against the service and times them. Requests pass through Send,
 * which records the outcome in the caller's table and attaches the ticket that SignIn left in
 * m_Ticket, so a case has to begin with SignIn. The ticket and the random generator are changed
 * without a lock, which means one LoadMix per thread.
 */
#include "LoadMix.h"

#include <array>

#include <nlohmann/json.hpp>

namespace tws::load {
namespace {

constexpr std::array<const char*, 3> kStatistics{"Highest Block Value", "Highest Block Value Monthly",
                                                 "Highest Block Value Weekly"};
// The same names in the same order as above, percent-encoded for use in a path; the plain ones go
// into JSON bodies.
constexpr std::array<const char*, 3> kStatisticPaths{"Highest%20Block%20Value", "Highest%20Block%20Value%20Monthly",
                                                     "Highest%20Block%20Value%20Weekly"};
constexpr std::array<const char*, 6> kCountries{"DE", "FR", "US", "BR", "JP", "VN"};
constexpr int kMaxStars = 3000;

std::int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The same seed repeats the same draws of players and stars. There must be at least one player,
// since RunCase draws from 0 to players - 1.
LoadMix::LoadMix(const std::string& host, int port, std::int64_t players, std::uint64_t seed)
    : m_Client(host, port), m_Random(seed), m_Players(players) {
    m_Client.set_keep_alive(true);
    m_Client.set_connection_timeout(2);
    // A stuck request ends as status 0 after this wait instead of holding its worker for the rest
    // of the run.
    m_Client.set_read_timeout(5);
    m_Client.set_write_timeout(5);
    // Keeps small requests from being held back for batching, which would show up as latency.
    m_Client.set_tcp_nodelay(true);
}

std::pair<int, std::string> LoadMix::Send(LatencyTable& table, Endpoint endpoint, const std::string& method,
                                          const std::string& path, const std::string& body, std::size_t second) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!m_Ticket.empty()) request.set_header("Authorization", "Bearer " + m_Ticket);
    if (!body.empty()) {
        request.set_header("Content-Type", "application/json");
        request.body = body;
    }
    const auto started = std::chrono::steady_clock::now();
    auto result = m_Client.send(request);
    // A failed request is recorded too, with the time it took to fail.
    const int status = result ? result->status : 0;
    table.Record(endpoint, status, MicrosSince(started), second);
    return {status, result ? result->body : std::string()};
}

bool LoadMix::SignIn(LatencyTable& table, std::int64_t player, std::size_t second) {
    // The ids match those Seed writes, and create_account covers players that were not seeded. The
    // country follows from the number: player 8 gives 8 % 6 = 2, "US".
    const nlohmann::json signIn{{"device_id", "load-" + std::to_string(player)},
                                {"create_account", true},
                                {"country_code", kCountries[static_cast<std::size_t>(player) % kCountries.size()]}};
    // The sign-in itself must go out without the last player's ticket, and a failed one must not
    // leave it behind.
    m_Ticket.clear();
    const auto [status, body] = Send(table, Endpoint::SignIn, "POST", "/v1/login/device", signIn.dump(), second);
    if (status != 200) return false;
    m_Ticket = nlohmann::json::parse(body, nullptr, false).value("session_ticket", "");
    return true;
}

bool LoadMix::WarmUp() {
    m_Client.set_read_timeout(120);  // the first read of a board may build it
    LatencyTable unmeasured(1);
    // The leaderboard reads below need a session, and player 0 exists for any player count.
    if (!SignIn(unmeasured, 0, 0)) return false;
    for (const char* board : kStatisticPaths)
        if (Send(unmeasured, Endpoint::Top, "GET", std::string("/v1/leaderboards/") + board + "?max=10", "", 0).first != 200)
            return false;
    m_Client.set_read_timeout(5);
    return true;
}

void LoadMix::RunCase(LatencyTable& table, std::size_t second) {
    const auto player = std::uniform_int_distribution<std::int64_t>(0, m_Players - 1)(m_Random);
    // Without a ticket the remaining requests would just be refused, so the case ends after one
    // request.
    if (!SignIn(table, player, second)) return;

    const int stars = std::uniform_int_distribution<int>(0, kMaxStars)(m_Random);
    for (const char* statistic : kStatistics) {
        const nlohmann::json post{{"statistics", {{{"name", statistic}, {"value", stars}}}}};
        Send(table, Endpoint::Post, "POST", "/v1/player/statistics", post.dump(), second);
    }
    // Draws 0 to 4 and goes on at 0, so one case in five makes six requests and the others four.
    if (std::uniform_int_distribution<int>(0, 4)(m_Random) != 0) return;
    const std::string board = kStatisticPaths[std::uniform_int_distribution<std::size_t>(0, 2)(m_Random)];
    Send(table, Endpoint::Top, "GET", "/v1/leaderboards/" + board + "?start=0&max=10", "", second);
    Send(table, Endpoint::AroundMe, "GET", "/v1/leaderboards/" + board + "/around-me?max=1", "", second);
}

}  // namespace tws::load
