#pragma once
// The embedded store: everything in one SQLite file, so the service runs on a laptop
// with no database server. One connection behind a mutex; WAL journal. The ranks of the
// current boards are held in memory (BoardIndex), loaded from the file on first use.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "BoardIndex.h"
#include "Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tws {

class SqliteStore : public IStore {
public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;

    std::string_view Kind() const override { return "sqlite"; }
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
    class Statement;
    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    void ApplyMigrations();
    std::optional<SessionPlayer> FindIdentity(const SignInRequest& request, PlayerProfile& profile);
    SessionPlayer CreatePlayer(const SignInRequest& request);
    // Posts and returns the kept value and when it was reached.
    std::pair<std::int64_t, std::int64_t> InsertValue(std::int64_t key, const Board& board, std::int64_t value,
                                                      std::int64_t nowMicros);
    BoardIndex& IndexOf(const Board& board);
    std::vector<LeaderboardEntry> EntriesAt(const BoardIndex& index, std::int64_t start, int max);

    sqlite3* m_Db = nullptr;
    std::mutex m_Mutex;
    std::unordered_map<const char*, sqlite3_stmt*> m_Statements;  // by the address of their SQL text
    std::map<std::pair<int, std::int64_t>, BoardIndex> m_Boards;  // by statistic and period start
};

}  // namespace tws
