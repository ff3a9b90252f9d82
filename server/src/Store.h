#pragma once
// Where players, sessions and statistic values live. The service talks to one IStore:
// the embedded SqliteStore, or PostgresStore (PostgreSQL for the record, Redis for the
// ranks). Both keep the same board order: higher value first, then whoever reached the
// value first.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Statistics.h"

namespace tws {

// A store that cannot be reached right now; the service answers 503 and tries again
// with the next request.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayerProfile {
    std::string playerId;  // the public id; device and social ids never leave the store
    std::string displayName;
    std::string avatarUrl;
    std::string countryCode;  // "" when unknown
};

// The signed-in player behind a session ticket.
struct SessionPlayer {
    std::int64_t key = 0;  // the store's own row id
    std::string playerId;
};

enum class IdentityKind { Device, Social };

struct SignInRequest {
    IdentityKind kind = IdentityKind::Device;
    std::string externalId;  // device id or social user id
    bool createAccount = false;
    std::string countryCode;  // recorded when not empty
    std::string ticketHash;
    std::int64_t sessionExpiresAt = 0;  // Unix seconds
    std::int64_t nowMicros = 0;
};

struct SignInResult {
    PlayerProfile profile;
    bool newlyCreated = false;
};

struct LeaderboardEntry {
    std::int64_t position = 0;  // 0-based rank
    std::int64_t value = 0;
    PlayerProfile profile;
};

// A player written in bulk (the load test's seed); a value of -1 posts nothing.
struct ImportedPlayer {
    std::string deviceId;
    std::string displayName;
    std::string countryCode;
    std::array<std::int64_t, 3> values{-1, -1, -1};  // by statistic id
};

class IStore {
public:
    virtual ~IStore() = default;

    virtual std::string_view Kind() const = 0;
    // Throws StoreUnavailable unless every backing store answers.
    virtual void CheckHealth() = 0;

    // Nothing when the identity has no account and createAccount is off.
    virtual std::optional<SignInResult> SignIn(const SignInRequest& request) = 0;
    virtual std::optional<SessionPlayer> FindSession(const std::string& ticketHash, std::int64_t nowSeconds) = 0;
    virtual void DeleteExpiredSessions(std::int64_t nowSeconds) = 0;

    virtual std::optional<PlayerProfile> FindPlayer(const std::string& playerId) = 0;
    virtual void SetDisplayName(const SessionPlayer& player, const std::string& name) = 0;
    virtual void SetAvatarUrl(const SessionPlayer& player, const std::string& url) = 0;

    // Keeps the higher of the stored and the posted value; returns the kept one.
    virtual std::int64_t PostStatistic(const SessionPlayer& player, const Board& board, std::int64_t value,
                                       std::int64_t nowMicros) = 0;
    virtual std::vector<LeaderboardEntry> Top(const Board& board, std::int64_t start, int max) = 0;
    // Up to `max` entries from (max - 1) / 2 places above the player; none when the
    // player has no value on the board.
    virtual std::vector<LeaderboardEntry> AroundPlayer(const Board& board, const SessionPlayer& player, int max) = 0;

    virtual void Import(const std::vector<ImportedPlayer>& players, const std::array<Board, 3>& boards,
                        std::int64_t nowMicros) = 0;
};

// Where an around-me window starts for a player at `rank`.
inline std::int64_t AroundStart(std::int64_t rank, int max) {
    const std::int64_t start = rank - (max - 1) / 2;
    return start < 0 ? 0 : start;
}

}  // namespace tws
