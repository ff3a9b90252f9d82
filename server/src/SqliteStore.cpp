/*
 * Keeps players, sessions and scores in one SQLite connection and answers rank queries from
 * indexes in memory. The calls that reach the database take m_Mutex and then use private helpers
 * that expect it to be held; the mutex is not recursive, so a helper must not call back into a
 * public method that locks. Statements are prepared once, cached, and lent out through Statement.
 * A post writes the table first and then a loaded index, while a board read fills its index from
 * the table on first use and fetches the profiles from the table each time.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <charconv>
#include <stdexcept>

#include "Crypto.h"
#include "Migrations.h"

namespace tws {
namespace {

// The address of each of these arrays is its key in the statement cache, so pass the constant
// itself to Prepare and not a copy of its text.
constexpr char kFindByDevice[] =
    "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE device_id = ?1";
constexpr char kFindBySocial[] =
    "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE social_id = ?1";
constexpr char kInsertByDevice[] =
    "INSERT INTO players (public_id, device_id, country_code, created_at) VALUES (?1, ?2, ?3, ?4)";
constexpr char kInsertBySocial[] =
    "INSERT INTO players (public_id, social_id, country_code, created_at) VALUES (?1, ?2, ?3, ?4)";
constexpr char kSetCountry[] = "UPDATE players SET country_code = ?2 WHERE id = ?1";
constexpr char kInsertSession[] = "INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES (?1, ?2, ?3)";
constexpr char kFindSession[] =
    "SELECT p.id, p.public_id FROM sessions s JOIN players p ON p.id = s.player_id "
    "WHERE s.ticket_hash = ?1 AND s.expires_at > ?2";
constexpr char kDeleteSessions[] = "DELETE FROM sessions WHERE expires_at <= ?1";
constexpr char kFindPlayer[] =
    "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE public_id = ?1";
constexpr char kSetName[] = "UPDATE players SET display_name = ?2 WHERE id = ?1";
constexpr char kSetAvatar[] = "UPDATE players SET avatar_url = ?2 WHERE id = ?1";
// Keeps the best value: the WHERE turns a lower or equal post into no change. On a tie the old
// reached_at therefore stays, so repeating a score does not make it look newer.
constexpr char kUpsertValue[] =
    "INSERT INTO stat_values (statistic, period_start, player_id, value, reached_at) "
    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (statistic, period_start, player_id) DO UPDATE "
    "SET value = excluded.value, reached_at = excluded.reached_at WHERE excluded.value > stat_values.value";
constexpr char kFindValue[] =
    "SELECT value, reached_at FROM stat_values WHERE statistic = ?1 AND period_start = ?2 AND player_id = ?3";
constexpr char kBoardRows[] =
    "SELECT s.player_id, s.value, s.reached_at, p.public_id FROM stat_values s JOIN players p ON p.id = s.player_id "
    "WHERE s.statistic = ?1 AND s.period_start = ?2";
constexpr char kProfileByKey[] =
    "SELECT public_id, display_name, avatar_url, country_code FROM players WHERE id = ?1";
constexpr char kMigrationsTable[] =
    "CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY, applied_at INTEGER NOT NULL)";
constexpr char kMigrationApplied[] = "SELECT 1 FROM schema_migrations WHERE name = ?1";
constexpr char kRecordMigration[] = "INSERT INTO schema_migrations (name, applied_at) VALUES (?1, strftime('%s', 'now'))";

}  // namespace

// A cached prepared statement, reset and unbound when it goes out of scope.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : m_Db(db), m_Stmt(stmt) {}
    ~Statement() {
        // The reset ends the statement's read or write and lets the cached copy run again.
        // Clearing the bindings matters as well, since a reset alone keeps the old values.
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Args>
    Statement& Bind(const Args&... args) {
        // SQLite counts parameters from 1, so the index goes up before each use. The comma fold
        // runs left to right, which ties the argument order to ?1, ?2 and so on.
        int index = 0;
        (BindOne(++index, args), ...);
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int rc = sqlite3_step(m_Stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_Db));
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(m_Stmt, column);
        // SQL NULL comes back as a null pointer and is read as an empty string, so a profile field
        // that is not set shows as "".
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    void BindOne(int index, std::int64_t value) { sqlite3_bind_int64(m_Stmt, index, value); }
    void BindOne(int index, int value) { sqlite3_bind_int64(m_Stmt, index, value); }
    void BindOne(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // the statement runs.
        sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt;
};

namespace {

// first is the column of public_id: 1 in the queries that select the numeric id before it, 0 in
// kProfileByKey. The four columns must stay in this order.
PlayerProfile ProfileFrom(const auto& row, int first) {
    return {row.Text(first), row.Text(first + 1), row.Text(first + 2), row.Text(first + 3)};
}

// Reads the public id as hexadecimal, so "ff" gives 255. Text that does not start with a hex
// digit, or does not fit 64 bits, leaves 0.
std::uint64_t IdNumber(const std::string& playerId) {
    std::uint64_t number = 0;
    std::from_chars(playerId.data(), playerId.data() + playerId.size(), number, 16);
    return number;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, which makes m_Mutex the one thing
    // that keeps threads apart here.
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        // SQLite usually hands out a connection even when opening fails, and it has to be closed.
        // The message is copied first because it belongs to the connection.
        sqlite3_close(m_Db);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_Db, 5000);
    Execute("PRAGMA journal_mode = WAL");
    // With the WAL journal this skips the disk flush at each commit: a power cut may lose the
    // latest commits but leaves the database consistent.
    Execute("PRAGMA synchronous = NORMAL");
    // SQLite sets this per connection, so it has to be repeated at each open.
    Execute("PRAGMA foreign_keys = ON");
    Execute("PRAGMA cache_size = -262144");  // 256 MB, so a million players stay in memory
    ApplyMigrations();
}

SqliteStore::~SqliteStore() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [sql, stmt] : m_Statements) sqlite3_finalize(stmt);
    sqlite3_close(m_Db);
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
    // A first use adds a null entry, which prepare then fills; a failed prepare leaves it null, so
    // the next call tries again. Two live Statements for the same SQL would share one sqlite3_stmt
    // and disturb each other, so let one end before asking for the next.
    auto& stmt = m_Statements[sql];
    if (!stmt && sqlite3_prepare_v2(m_Db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_Db));
    return Statement(m_Db, stmt);
}

void SqliteStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

void SqliteStore::ApplyMigrations() {
    Execute(kMigrationsTable);
    for (const auto& migration : AllMigrations()) {
        if (migration.engine != "sqlite") continue;
        const std::string name(migration.name);
        // The temporary Statement ends with this condition, so its read is reset before the
        // transaction below begins.
        if (Prepare(kMigrationApplied).Bind(name).Step()) continue;
        Execute("BEGIN IMMEDIATE");
        try {
            Execute(std::string(migration.sql).c_str());
            // Recorded in the same transaction as the migration's SQL, so a failure undoes both
            // and the migration runs again at the next start.
            Prepare(kRecordMigration).Bind(name).Step();
            Execute("COMMIT");
        } catch (...) {
            Execute("ROLLBACK");
            throw;
        }
    }
}

void SqliteStore::CheckHealth() {
    std::lock_guard lock(m_Mutex);
    Execute("SELECT 1");
}

// Looks the player up by device or social id and fills profile only when there is a match. The
// caller must hold m_Mutex, as for the other private helpers.
std::optional<SessionPlayer> SqliteStore::FindIdentity(const SignInRequest& request, PlayerProfile& profile) {
    auto find = Prepare(request.kind == IdentityKind::Device ? kFindByDevice : kFindBySocial);
    if (!find.Bind(request.externalId).Step()) return std::nullopt;
    profile = ProfileFrom(find, 1);
    return SessionPlayer{find.Int(0), profile.playerId};
}

SessionPlayer SqliteStore::CreatePlayer(const SignInRequest& request) {
    const std::string playerId = crypto::RandomHex(8);
    // created_at is in whole seconds: 5500000 microseconds are stored as 5.
    Prepare(request.kind == IdentityKind::Device ? kInsertByDevice : kInsertBySocial)
        .Bind(playerId, request.externalId, request.countryCode, request.nowMicros / 1000000)
        .Step();
    // The row id belongs to the connection's latest insert, so it has to be read before any other
    // insert. The mutex held by the callers ensures that.
    return {sqlite3_last_insert_rowid(m_Db), playerId};
}

std::optional<SignInResult> SqliteStore::SignIn(const SignInRequest& request) {
    std::lock_guard lock(m_Mutex);
    // Takes the write lock at the start, so nobody else can add the same identity between the
    // lookup and the insert.
    Execute("BEGIN IMMEDIATE");
    try {
        SignInResult result;
        auto player = FindIdentity(request, result.profile);
        if (!player && !request.createAccount) {
            // Nothing has been written yet; this just ends the transaction before the early
            // return.
            Execute("ROLLBACK");
            return std::nullopt;
        }
        if (!player) {
            player = CreatePlayer(request);
            // A new player has no name or avatar, so the profile is built here without reading the
            // row back.
            result.profile = {player->playerId, "", "", request.countryCode};
            result.newlyCreated = true;
        } else if (!request.countryCode.empty() && request.countryCode != result.profile.countryCode) {
            // Reached for a known player whose request names a different country. An empty country
            // in the request keeps the stored one.
            Prepare(kSetCountry).Bind(player->key, request.countryCode).Step();
            result.profile.countryCode = request.countryCode;
        }
        // Part of the same transaction, so a new account is not kept if its session cannot be
        // stored.
        Prepare(kInsertSession).Bind(request.ticketHash, player->key, request.sessionExpiresAt).Step();
        Execute("COMMIT");
        return result;
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

std::optional<SessionPlayer> SqliteStore::FindSession(const std::string& ticketHash, std::int64_t nowSeconds) {
    std::lock_guard lock(m_Mutex);
    // Declared after the lock and so destroyed before it: the shared statement is reset while the
    // mutex is still held. Keep this order.
    auto find = Prepare(kFindSession);
    // The query wants an expiry later than now, and the clean-up deletes those at or before now. A
    // session expiring at 1000 is found at 999, and at 1000 it is no longer found and may be
    // deleted.
    if (!find.Bind(ticketHash, nowSeconds).Step()) return std::nullopt;
    return SessionPlayer{find.Int(0), find.Text(1)};
}

void SqliteStore::DeleteExpiredSessions(std::int64_t nowSeconds) {
    std::lock_guard lock(m_Mutex);
    Prepare(kDeleteSessions).Bind(nowSeconds).Step();
}

std::optional<PlayerProfile> SqliteStore::FindPlayer(const std::string& playerId) {
    std::lock_guard lock(m_Mutex);
    auto find = Prepare(kFindPlayer);
    if (!find.Bind(playerId).Step()) return std::nullopt;
    return ProfileFrom(find, 1);
}

void SqliteStore::SetDisplayName(const SessionPlayer& player, const std::string& name) {
    std::lock_guard lock(m_Mutex);
    // A loaded board needs no update, because board reads take names from the players table.
    Prepare(kSetName).Bind(player.key, name).Step();
}

void SqliteStore::SetAvatarUrl(const SessionPlayer& player, const std::string& url) {
    std::lock_guard lock(m_Mutex);
    Prepare(kSetAvatar).Bind(player.key, url).Step();
}

std::pair<std::int64_t, std::int64_t> SqliteStore::InsertValue(std::int64_t key, const Board& board,
                                                              std::int64_t value, std::int64_t nowMicros) {
    Prepare(kUpsertValue).Bind(board.statistic->id, board.periodStart, key, value, nowMicros).Step();
    // Read back because the upsert may have changed nothing. If 512 is stored and 256 is posted,
    // this returns 512 with its original time. The row is sure to exist after the upsert, so the
    // result of Step is not tested.
    auto kept = Prepare(kFindValue);
    kept.Bind(board.statistic->id, board.periodStart, key).Step();
    return {kept.Int(0), kept.Int(1)};
}

std::int64_t SqliteStore::PostStatistic(const SessionPlayer& player, const Board& board, std::int64_t value,
                                        std::int64_t nowMicros) {
    std::lock_guard lock(m_Mutex);
    // The index gets the kept value and time, not the posted ones, so a lower post cannot push a
    // player down.
    const auto [kept, reached] = InsertValue(player.key, board, value, nowMicros);
    // A board not in memory yet picks the value up when it is loaded.
    if (const auto it = m_Boards.find({board.statistic->id, board.periodStart}); it != m_Boards.end())
        it->second.Set(player.key, {kept, reached, IdNumber(player.playerId)});
    return kept;
}

// Returns the board's index, loading it if needed. The reference points into m_Boards, so use it
// only while holding m_Mutex and before another board is loaded.
BoardIndex& SqliteStore::IndexOf(const Board& board) {
    const std::pair<int, std::int64_t> id{board.statistic->id, board.periodStart};
    if (const auto it = m_Boards.find(id); it != m_Boards.end()) return it->second;
    // Only the newest period of each statistic stays in memory.
    std::erase_if(m_Boards, [&](const auto& entry) {
        // Drops earlier periods of the same statistic: loading the week that starts at 950400
        // removes the one at 345600 and leaves other statistics alone.
        return entry.first.first == id.first && entry.first.second < id.second;
    });
    BoardIndex& index = m_Boards[id];
    auto rows = Prepare(kBoardRows);
    rows.Bind(board.statistic->id, board.periodStart);
    while (rows.Step()) index.Set(rows.Int(0), {rows.Int(1), rows.Int(2), IdNumber(rows.Text(3))});
    return index;
}

std::vector<LeaderboardEntry> SqliteStore::EntriesAt(const BoardIndex& index, std::int64_t start, int max) {
    std::vector<LeaderboardEntry> entries;
    std::int64_t position = start;
    for (const auto& ranked : index.Range(start, max)) {
        // Made anew in each round, so the cached statement is reset before the next player is
        // bound. A player without a row is left out but still uses up a position: from start 10, a
        // missing second player gives 10 and then 12.
        auto profile = Prepare(kProfileByKey);
        if (profile.Bind(ranked.playerKey).Step()) entries.push_back({position, ranked.value, ProfileFrom(profile, 0)});
        ++position;
    }
    return entries;
}

std::vector<LeaderboardEntry> SqliteStore::Top(const Board& board, std::int64_t start, int max) {
    std::lock_guard lock(m_Mutex);
    return EntriesAt(IndexOf(board), start, max);
}

std::vector<LeaderboardEntry> SqliteStore::AroundPlayer(const Board& board, const SessionPlayer& player, int max) {
    std::lock_guard lock(m_Mutex);
    const BoardIndex& index = IndexOf(board);
    const auto rank = index.RankOf(player.key);
    // A player with no value on this board has no rank and gets an empty list.
    if (!rank) return {};
    return EntriesAt(index, AroundStart(*rank, max), max);
}

void SqliteStore::Import(const std::vector<ImportedPlayer>& players, const std::array<Board, 3>& boards,
                         std::int64_t nowMicros) {
    std::lock_guard lock(m_Mutex);
    // One transaction for the whole import: either all players and values are stored or none, and
    // there is one commit instead of one per row.
    Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& imported : players) {
            // CreatePlayer reads just the kind, the external id, the country and the time, so the
            // ticket hash and expiry stay blank and no session is made.
            SignInRequest request{IdentityKind::Device, imported.deviceId, true, imported.countryCode, "", 0, nowMicros};
            const SessionPlayer player = CreatePlayer(request);
            Prepare(kSetName).Bind(player.key, imported.displayName).Step();
            // The statistic's id is the index into imported.values, and a negative value there
            // means no score. InsertValue is used directly because PostStatistic would lock
            // m_Mutex a second time.
            for (const auto& board : boards)
                if (imported.values[board.statistic->id] >= 0)
                    InsertValue(player.key, board, imported.values[board.statistic->id], nowMicros);
        }
        Execute("COMMIT");
        // The import bypasses the indexes in memory, so they are dropped after the commit and the
        // next read loads them from the table.
        for (const auto& board : boards) m_Boards.erase({board.statistic->id, board.periodStart});
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

}  // namespace tws
