#pragma once
// The records the leaderboard service answers with, read and checked. An answer that
// breaks the service's contract (not JSON, a field missing or of the wrong type, a
// negative or out-of-order position, more entries than asked for, a country code that is
// not two capital letters, an avatar address that is not https, a display name the
// service would refuse) reads as nothing, so a broken or hostile answer ends the call as
// failed and never reaches a screen.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

struct PlayerLocation {
    std::string CountryCode;
};

struct PlayerProfile {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::vector<PlayerLocation> Locations;
};

struct LeaderboardEntry {
    std::string DisplayName;
    std::string PlayerId;
    int Position = 0;  // 0-based rank
    int StatValue = 0;
    PlayerProfile Profile;
};

struct SignInResult {
    std::string PlayerId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    PlayerProfile Profile;
};

// A failed call: the service's code and error text, or the client's own code
// ("time_out", "network_error", "malformed_answer", "no_backend", "bad_address").
struct BackendError {
    std::string code;
    std::string message;
};

inline constexpr std::size_t kMaxLocations = 8;
inline constexpr std::size_t kMaxPlayerIdLength = 64;
inline constexpr std::size_t kMaxTicketLength = 256;
inline constexpr std::size_t kMaxErrorTextLength = 200;

std::optional<SignInResult> ReadSignIn(std::string_view body);
// At most maxEntries entries, positions rising.
std::optional<std::vector<LeaderboardEntry>> ReadLeaderboard(std::string_view body, std::size_t maxEntries);
// The display name as the service stored it.
std::optional<std::string> ReadDisplayName(std::string_view body);
// The service's {code, message}; a body that is not one gives a code and text naming the status.
BackendError ReadError(int status, std::string_view body);

}  // namespace online
