#pragma once
// The production store: PostgreSQL keeps players, sessions and every statistic value
// of every period; RedisRanks serves the ranks of the current boards and is rebuilt
// from PostgreSQL whenever a board is missing there (a new or flushed Redis).
#include <pqxx/connection>

#include <map>
#include <memory>
#include <mutex>

#include "Pool.h"
#include "RedisRanks.h"
#include "Settings.h"
#include "Store.h"

namespace tws {

class PostgresStore : public IStore {
public:
    explicit PostgresStore(const Settings& settings);
    ~PostgresStore() override;

    std::string_view Kind() const override { return "postgres"; }
    void CheckHealth() override;
    std::optional<SignInResult> SignIn(const SignInRequest& request) override;
    std::optional<SessionPlayer> FindSession(const std::string& ticketHash, std::int64_t nowSeconds) override;
    void DeleteExpiredSessions(std::int64_t nowSeconds) override;
    std::optional<PlayerProfile> FindPlayer(const std::string& playerId) override;
    void SetDisplayName(const SessionPlayer& player, const std::string& name) override;
    void SetAvatarUrl(const SessionPlayer& player, const std::string& url) override;
    std::int64_t PostStatistic(const SessionPlayer& player, const Board& board, std::int64_t value,
                               std::int64_t nowMicros) override;
    std::vector<LeaderboardEntry> Top(const Board& board, std::int64_t start, int max) override;
    std::vector<LeaderboardEntry> AroundPlayer(const Board& board, const SessionPlayer& player, int max) override;
    void Import(const std::vector<ImportedPlayer>& players, const std::array<Board, 3>& boards,
                std::int64_t nowMicros) override;

private:
    std::unique_ptr<pqxx::connection> Connect() const;
    void ApplyMigrations();
    template <typename Work>
    auto WithDatabase(Work work);
    // Rebuilds the board in Redis unless it is there already (one builder at a time here).
    void LoadBoard(const Board& board);
    std::vector<LeaderboardEntry> WithProfiles(std::int64_t start, const std::vector<RankedPlayer>& ranked);

    std::string m_ConnectionString;
    std::string m_Schema;
    bool m_DurableCommits;
    Pool<pqxx::connection> m_Database;
    RedisRanks m_Ranks;
    std::mutex m_LoadMutex;
};

}  // namespace tws
