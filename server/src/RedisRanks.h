#pragma once
// The ranks of every current board in Redis: a sorted set per board (score = value,
// member = reach time and player id, so equal values rank by who reached them first)
// and a hash from player to member. A board whose set is missing is "not loaded":
// the caller rebuilds it from PostgreSQL with Load, and every operation here says when
// that is needed. Sets of weekly and monthly boards expire after their period plus a
// grace time, so old boards leave Redis by themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Pool.h"
#include "RedisConnection.h"
#include "Statistics.h"

namespace tws {

struct RankedPlayer {
    std::string playerId;
    std::int64_t value = 0;
};

struct RankRow {
    std::string playerId;
    std::int64_t value = 0;
    std::int64_t reachedMicros = 0;
};

struct RankWindow {
    std::int64_t start = 0;
    std::vector<RankedPlayer> players;
};

class RedisRanks {
public:
    RedisRanks(const RedisAddress& address, std::string prefix, std::size_t poolSize, std::int64_t graceSeconds);

    void Ping();
    // False when the board is not loaded.
    bool Write(const Board& board, const RankRow& row);
    std::optional<std::vector<RankedPlayer>> Top(const Board& board, std::int64_t start, int max);
    // An empty window when the player has no value; nothing when the board is not loaded.
    std::optional<RankWindow> Around(const Board& board, const std::string& playerId, int max);

    // Builds the board from `rows` beside the live keys and moves it in, unless another
    // builder got there first.
    void Load(const Board& board, const std::vector<RankRow>& rows);
    // Drops the board so that the next use rebuilds it.
    void Forget(const Board& board);

private:
    struct Keys {
        std::string ranks;
        std::string members;
    };
    Keys KeysOf(const Board& board) const;
    std::string ExpireAt(const Board& board) const;
    template <typename Work>
    auto WithConnection(Work work);

    std::string m_Prefix;
    std::int64_t m_GraceSeconds;
    Pool<RedisConnection> m_Pool;
};

}  // namespace tws
