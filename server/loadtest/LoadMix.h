#pragma once
// One simulated game on one keep-alive connection: the requests a player's session makes,
// in the game's order. A case is one home-screen entry: sign in with the device id, post
// the star count to the three boards, and one time in five open the leaderboard page
// (the top 10 and the player's own entry).
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <httplib.h>

#include "LatencyTable.h"

namespace tws::load {

class LoadMix {
public:
    LoadMix(const std::string& host, int port, std::int64_t players, std::uint64_t seed);

    void RunCase(LatencyTable& table, std::size_t second);
    // Reads every board once, unmeasured, so boards that must be built first are ready
    // before the clock starts. False when the service did not answer well.
    bool WarmUp();

private:
    bool SignIn(LatencyTable& table, std::int64_t player, std::size_t second);
    // The status (0 when no answer came) and the body.
    std::pair<int, std::string> Send(LatencyTable& table, Endpoint endpoint, const std::string& method,
                                     const std::string& path, const std::string& body, std::size_t second);

    httplib::Client m_Client;
    std::mt19937_64 m_Random;
    std::int64_t m_Players;
    std::string m_Ticket;
};

}  // namespace tws::load
