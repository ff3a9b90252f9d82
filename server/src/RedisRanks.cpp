/*
 * Keeps each board as a sorted set plus a hash that leads from a player to their current member,
 * needed to find or replace it. Reads and writes run as Lua scripts, which Redis executes
 * atomically, so no other client can act between the check that the board exists and the work on
 * it. Load fills separate build keys and swaps them in at the end, so readers see a whole board or
 * none. Until then Write, Top and Around report the board as not loaded.
 */
#include "RedisRanks.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <cstdio>
#include <limits>

#include "Crypto.h"

namespace tws {
namespace {

// The empty member marks a loaded board, so an empty board still has its set.
constexpr char kSentinel[] = "";
// Rows per ZADD and per HSET, which keeps single commands to a bounded size.
constexpr std::size_t kLoadBatch = 1000;

// Stats only grow, so a write that is not higher than what Redis holds changes nothing;
// that keeps late or repeated writes from bringing back an old member.
constexpr char kWriteScript[] = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
local old = redis.call('HGET', KEYS[2], ARGV[1])
if old then
  local score = tonumber(redis.call('ZSCORE', KEYS[1], old))
  if score and score >= tonumber(ARGV[3]) then return 1 end
  redis.call('ZREM', KEYS[1], old)
end
redis.call('ZADD', KEYS[1], ARGV[3], ARGV[2])
redis.call('HSET', KEYS[2], ARGV[1], ARGV[2])
if ARGV[4] ~= '0' then
  redis.call('EXPIREAT', KEYS[1], ARGV[4])
  redis.call('EXPIREAT', KEYS[2], ARGV[4])
end
return 1
)lua";

// A Lua false arrives as a nil reply, which tells a missing board from an empty page.
constexpr char kTopScript[] = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
return redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
)lua";

// ARGV[2] is the number of places wanted above the player, ARGV[3] the window size. With 4 and 10,
// rank 20 gives places 16 to 25, and rank 2 is clamped to 0 to 9.
constexpr char kAroundScript[] = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return {} end
local rank = redis.call('ZREVRANK', KEYS[1], member)
local start = rank - tonumber(ARGV[2])
if start < 0 then start = 0 end
return {start, redis.call('ZREVRANGE', KEYS[1], start, start + tonumber(ARGV[3]) - 1, 'WITHSCORES')}
)lua";

// Moves a finished build in unless the board appeared meanwhile.
constexpr char kSwapScript[] = R"lua(
if redis.call('EXISTS', KEYS[1]) == 1 then
  redis.call('DEL', KEYS[3], KEYS[4])
  return 0
end
redis.call('RENAME', KEYS[3], KEYS[1])
if redis.call('EXISTS', KEYS[4]) == 1 then redis.call('RENAME', KEYS[4], KEYS[2]) else redis.call('DEL', KEYS[2]) end
return 1
)lua";

// Fixed width, and larger for earlier times, so a reverse walk lists early reachers first.
std::string MemberOf(const RankRow& row) {
    // Sixteen hex digits and the terminator. Redis orders equal scores by member bytes: time 0
    // gives ffffffffffffffff and time 1 gives fffffffffffffffe, so the earlier one leads in
    // reverse order.
    char inverted[17];
    std::snprintf(inverted, sizeof inverted, "%016llx",
                  static_cast<unsigned long long>(std::numeric_limits<std::uint64_t>::max() -
                                                  static_cast<std::uint64_t>(row.reachedMicros)));
    return inverted + row.playerId;
}

std::vector<RankedPlayer> ParseRanked(const redisReply* list) {
    std::vector<RankedPlayer> players;
    for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
        const std::string_view member(list->element[i]->str, list->element[i]->len);
        // Skipped before its score is read, because -inf has no integer value to convert to.
        if (member.size() <= 16) continue;  // the sentinel
        double score = 0;
        std::from_chars(list->element[i + 1]->str, list->element[i + 1]->str + list->element[i + 1]->len, score);
        players.push_back({std::string(member.substr(16)), static_cast<std::int64_t>(score)});
    }
    return players;
}

}  // namespace

RedisRanks::RedisRanks(const RedisAddress& address, std::string prefix, std::size_t poolSize,
                       std::int64_t graceSeconds)
    : m_Prefix(std::move(prefix)),
      m_GraceSeconds(graceSeconds),
      m_Pool("redis", poolSize, [address] { return std::make_unique<RedisConnection>(address); },
             std::chrono::milliseconds(500)) {}

// The period start is part of the key, so each period has its own board: prefix "x:", statistic 7
// and start 0 give "x:lb:7:0" and "x:lb:7:0:members".
RedisRanks::Keys RedisRanks::KeysOf(const Board& board) const {
    const std::string base =
        m_Prefix + "lb:" + std::to_string(board.statistic->id) + ":" + std::to_string(board.periodStart);
    return {base, base + ":members"};
}

// "0" stands for a board without an end; the write script and Load both test for it and then set
// no expiry.
std::string RedisRanks::ExpireAt(const Board& board) const {
    return board.periodEnd == 0 ? "0" : std::to_string(board.periodEnd + m_GraceSeconds);
}

// Must stay above its callers, since its return type is deduced from this body.
template <typename Work>
auto RedisRanks::WithConnection(Work work) {
    auto lease = m_Pool.Acquire();
    try {
        return work(*lease);
    } catch (...) {
        lease.Discard();  // replies of a failed exchange may still be on the wire
        throw;
    }
}

void RedisRanks::Ping() {
    WithConnection([](RedisConnection& redis) { return redis.Command({"PING"}); });
}

// True means the board is loaded, even if the value was too low to change it. After false nothing
// was stored.
bool RedisRanks::Write(const Board& board, const RankRow& row) {
    const Keys keys = KeysOf(board);
    return WithConnection([&](RedisConnection& redis) {
        const Reply reply = redis.Command({"EVAL", kWriteScript, "2", keys.ranks, keys.members, row.playerId,
                                           MemberOf(row), std::to_string(row.value), ExpireAt(board)});
        return reply->integer == 1;
    });
}

// ZREVRANGE includes both ends, so start 20 and max 10 ask for 20 to 29. max must be at least 1,
// as an end of -1 means the last element.
std::optional<std::vector<RankedPlayer>> RedisRanks::Top(const Board& board, std::int64_t start, int max) {
    const Keys keys = KeysOf(board);
    return WithConnection([&](RedisConnection& redis) -> std::optional<std::vector<RankedPlayer>> {
        const Reply reply = redis.Command({"EVAL", kTopScript, "1", keys.ranks, std::to_string(start),
                                           std::to_string(start + max - 1)});
        if (reply->type == REDIS_REPLY_NIL) return std::nullopt;
        return ParseRanked(reply.get());
    });
}

std::optional<RankWindow> RedisRanks::Around(const Board& board, const std::string& playerId, int max) {
    const Keys keys = KeysOf(board);
    return WithConnection([&](RedisConnection& redis) -> std::optional<RankWindow> {
        const Reply reply = redis.Command({"EVAL", kAroundScript, "2", keys.ranks, keys.members, playerId,
                                           std::to_string((max - 1) / 2), std::to_string(max)});
        if (reply->type == REDIS_REPLY_NIL) return std::nullopt;
        // The script's empty table: the board is loaded, but the player is not on it.
        if (reply->elements < 2) return RankWindow{};
        return RankWindow{reply->element[0]->integer, ParseRanked(reply->element[1])};
    });
}

// Each player may appear once in rows; a second row would leave two members in the set while the
// hash knows just the later one. The random suffix keeps simultaneous builders off each other's
// keys.
void RedisRanks::Load(const Board& board, const std::vector<RankRow>& rows) {
    const Keys keys = KeysOf(board);
    const std::string suffix = ":build:" + crypto::RandomHex(6);
    const Keys build{keys.ranks + suffix, keys.members + suffix};
    WithConnection([&](RedisConnection& redis) {
        std::vector<std::vector<std::string>> batch;
        // Scored -inf, the marker sorts below every value and shifts no player's rank.
        batch.push_back({"ZADD", build.ranks, "-inf", kSentinel});
        for (std::size_t first = 0; first < rows.size(); first += kLoadBatch) {
            std::vector<std::string> ranks{"ZADD", build.ranks};
            std::vector<std::string> members{"HSET", build.members};
            for (std::size_t i = first; i < std::min(rows.size(), first + kLoadBatch); ++i) {
                const std::string member = MemberOf(rows[i]);
                ranks.push_back(std::to_string(rows[i].value));
                ranks.push_back(member);
                members.push_back(rows[i].playerId);
                members.push_back(member);
            }
            batch.push_back(std::move(ranks));
            batch.push_back(std::move(members));
            // Each round adds two commands, so this sends after every 8000 rows and limits what is
            // buffered on the way.
            if (batch.size() >= 16) {
                redis.Pipeline(batch);
                batch.clear();
            }
        }
        const std::string expireAt = ExpireAt(board);
        if (expireAt != "0") {
            batch.push_back({"EXPIREAT", build.ranks, expireAt});
            batch.push_back({"EXPIREAT", build.members, expireAt});
        }
        // Goes last, when rows and expiry are already on the build keys; RENAME carries the expiry
        // over to the live ones.
        batch.push_back({"EVAL", kSwapScript, "4", keys.ranks, keys.members, build.ranks, build.members});
        return redis.Pipeline(batch);
    });
}

// One DEL removes both keys together, so no stale hash outlives its set.
void RedisRanks::Forget(const Board& board) {
    const Keys keys = KeysOf(board);
    WithConnection([&](RedisConnection& redis) { return redis.Command({"DEL", keys.ranks, keys.members}); });
}

}  // namespace tws
