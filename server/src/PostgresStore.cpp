/*
 * Keeps accounts, sessions and statistic values in PostgreSQL and their ranks in Redis; the
 * database is the record, and a board in Redis can be rebuilt from it. Requests borrow a pooled
 * connection through WithDatabase, which turns a lost or overloaded database into
 * StoreUnavailable. A board read asks the ranks first, loads the board from the database if it is
 * missing, asks once more and then attaches the profiles. Migrations run in the constructor,
 * before a pooled connection prepares the statements that name their tables.
 */
#include "PostgresStore.h"

#include <pqxx/pqxx>

#include "Crypto.h"
#include "Log.h"
#include "Migrations.h"

namespace tws {
namespace {

constexpr auto kPoolWait = std::chrono::milliseconds(500);
// Set on each pooled connection; LoadBoard and Import override it for their own transaction.
constexpr char kStatementTimeout[] = "2s";
// Processes that share a database must use the same number, or the advisory lock no longer keeps
// their migrations apart.
constexpr long kMigrationLock = 0x74770001;

struct Prepared {
    const char* name;
    const char* sql;
};

// Every statement the store runs on a hot path, prepared once per connection.
constexpr Prepared kStatements[] = {
    {"find_device", "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE device_id = $1"},
    {"find_social", "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE social_id = $1"},
    // A returning player's sign-in in one round trip: find the account, open the session.
    {"signin_device",
     "WITH p AS (SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE device_id = $1), "
     "s AS (INSERT INTO sessions (ticket_hash, player_id, expires_at) SELECT $2, id, $3 FROM p) SELECT * FROM p"},
    {"signin_social",
     "WITH p AS (SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE social_id = $1), "
     "s AS (INSERT INTO sessions (ticket_hash, player_id, expires_at) SELECT $2, id, $3 FROM p) SELECT * FROM p"},
    {"insert_device",
     "INSERT INTO players (public_id, device_id, country_code, created_at) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (device_id) DO NOTHING RETURNING id"},
    {"insert_social",
     "INSERT INTO players (public_id, social_id, country_code, created_at) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (social_id) DO NOTHING RETURNING id"},
    {"set_country", "UPDATE players SET country_code = $2 WHERE id = $1"},
    {"insert_session", "INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES ($1, $2, $3)"},
    {"find_session",
     "SELECT p.id, p.public_id FROM sessions s JOIN players p ON p.id = s.player_id "
     "WHERE s.ticket_hash = $1 AND s.expires_at > $2"},
    {"delete_sessions", "DELETE FROM sessions WHERE expires_at <= $1"},
    {"find_player", "SELECT id, public_id, display_name, avatar_url, country_code FROM players WHERE public_id = $1"},
    {"set_name", "UPDATE players SET display_name = $2 WHERE id = $1"},
    {"set_avatar", "UPDATE players SET avatar_url = $2 WHERE id = $1"},
    // The kept value, and whether this post raised it. The second branch reads the row as
    // it was before the statement, which is the kept value when the post was not higher.
    {"post_value",
     "WITH up AS (INSERT INTO stat_values (statistic, period_start, player_id, value, reached_at) "
     "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (statistic, period_start, player_id) DO UPDATE "
     "SET value = EXCLUDED.value, reached_at = EXCLUDED.reached_at WHERE stat_values.value < EXCLUDED.value "
     "RETURNING value) "
     "SELECT value, true FROM up UNION ALL SELECT value, false FROM stat_values "
     "WHERE statistic = $1 AND period_start = $2 AND player_id = $3 AND NOT EXISTS (SELECT 1 FROM up)"},
    {"board_rows",
     "SELECT p.public_id, s.value, s.reached_at FROM stat_values s JOIN players p ON p.id = s.player_id "
     "WHERE s.statistic = $1 AND s.period_start = $2"},
    {"profiles",
     "SELECT public_id, display_name, avatar_url, country_code FROM players WHERE public_id = ANY($1::text[])"},
};

// The table goes away at commit, so the pooled connection comes back without it. Its column order
// must match the tuple that Import streams.
constexpr char kImportTable[] =
    "CREATE TEMP TABLE import_players (public_id TEXT, device_id TEXT, display_name TEXT, country_code TEXT, "
    "v0 BIGINT, v1 BIGINT, v2 BIGINT) ON COMMIT DROP";
// Unlike insert_device, this has no ON CONFLICT, so one device id that already has an account
// fails the whole import.
constexpr char kImportPlayers[] =
    "INSERT INTO players (public_id, device_id, display_name, country_code, created_at) "
    "SELECT public_id, device_id, display_name, country_code, $1 FROM import_players";
// A negative value makes no row: v0 = 120, v1 = -1, v2 = 7 stores two values. The statistic ids 0,
// 1 and 2 are written out here, so the boards given to Import must come in that order.
constexpr char kImportValues[] =
    "INSERT INTO stat_values (statistic, period_start, player_id, value, reached_at) "
    "SELECT 0, $1::BIGINT, p.id, i.v0, $4::BIGINT FROM import_players i JOIN players p USING (public_id) WHERE i.v0 >= 0 UNION ALL "
    "SELECT 1, $2::BIGINT, p.id, i.v1, $4::BIGINT FROM import_players i JOIN players p USING (public_id) WHERE i.v1 >= 0 UNION ALL "
    "SELECT 2, $3::BIGINT, p.id, i.v2, $4::BIGINT FROM import_players i JOIN players p USING (public_id) WHERE i.v2 >= 0";

// libpq waits at least 2 s for a connection; a stopped server refuses at once anyway.
std::string WithConnectTimeout(const std::string& url) {
    // A connection string of key=value pairs separates its options by spaces, a URL takes them as
    // query parameters. A URL ending in "/game" gets "?connect_timeout=2", one ending in
    // "/game?sslmode=require" gets "&connect_timeout=2".
    if (url.find("://") == std::string::npos) return url + " connect_timeout=2";
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=2";
}

// Connection loss, shutdown, overload and time-outs: the database is away, not wrong.
bool MeansUnavailable(const std::string& sqlstate) {
    // The first two characters of an SQLSTATE are its class. A statement stopped by
    // statement_timeout reports 57014, so a query that is too slow also counts as unavailable.
    return sqlstate.starts_with("08") || sqlstate.starts_with("57") || sqlstate.starts_with("53");
}

// `first` is the column of the public id: 1 where the row id comes before it, 0 for the "profiles"
// statement.
PlayerProfile ProfileFrom(const pqxx::row& row, int first) {
    return {row[first].as<std::string>(), row[first + 1].as<std::string>(), row[first + 2].as<std::string>(),
            row[first + 3].as<std::string>()};
}

// Builds the text form of a PostgreSQL array, such as {id1,id2}, so a page of any size goes out as
// one parameter of one prepared statement.
std::string ArrayLiteral(const std::vector<RankedPlayer>& players) {
    std::string literal = "{";
    for (const auto& player : players) {
        if (literal.size() > 1) literal += ',';
        literal += player.playerId;  // lower-case hex only, made by this service
    }
    return literal + "}";
}

// Runs inside the caller's transaction. `profile` is filled only when the identity is found and
// otherwise keeps what it held.
std::optional<SessionPlayer> FindIdentity(pqxx::work& work, const SignInRequest& request, PlayerProfile& profile) {
    const auto rows = work.exec_prepared(request.kind == IdentityKind::Device ? "find_device" : "find_social",
                                         request.externalId);
    if (rows.empty()) return std::nullopt;
    profile = ProfileFrom(rows[0], 1);
    return SessionPlayer{rows[0][0].as<std::int64_t>(), profile.playerId};
}

}  // namespace

PostgresStore::PostgresStore(const Settings& settings)
    : m_ConnectionString(WithConnectTimeout(settings.postgresUrl)),
      m_Schema(settings.postgresSchema),
      m_DurableCommits(settings.durableCommits),
      m_Database("postgres", static_cast<std::size_t>(settings.poolSize), [this] { return Connect(); }, kPoolWait),
      m_Ranks(ParseRedisUrl(settings.redisUrl), settings.redisPrefix, static_cast<std::size_t>(settings.poolSize),
              settings.graceSeconds) {
    // The pool has not opened a connection yet: its factory first runs in Acquire, by which time
    // the tables exist.
    ApplyMigrations();
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<pqxx::connection> PostgresStore::Connect() const {
    auto connection = std::make_unique<pqxx::connection>(m_ConnectionString);
    // A nontransaction applies each SET at once and for the whole session, so the settings outlast
    // this object and hold for later requests.
    pqxx::nontransaction setup(*connection);
    setup.exec(std::string("SET statement_timeout = '") + kStatementTimeout + "'");
    // Must come before the statements are prepared, since they name their tables without a schema.
    setup.exec("SET search_path TO " + connection->quote_name(m_Schema));
    // Commits then return before the log is flushed to disk: a server crash can lose the latest
    // ones, but does not leave half a transaction.
    if (!m_DurableCommits) setup.exec("SET synchronous_commit = off");
    setup.commit();
    for (const auto& statement : kStatements) connection->prepare(statement.name, statement.sql);
    return connection;
}

// Lends a pooled connection to `work` and returns its result. A broken connection, a commit in
// doubt or a state from MeansUnavailable discards the connection and throws StoreUnavailable;
// other SQL errors pass through unchanged and the connection goes back to the pool. Transactions
// must begin and end inside `work`, because the lease ends with this call.
template <typename Work>
auto PostgresStore::WithDatabase(Work work) {
    auto lease = m_Database.Acquire();
    try {
        return work(*lease);
    } catch (const pqxx::broken_connection& error) {
        lease.Discard();
        throw StoreUnavailable(std::string("postgres: ") + error.what());
    } catch (const pqxx::in_doubt_error& error) {
        // The connection was lost during a commit, so the change may or may not be stored; whoever
        // repeats the request must cope with both.
        lease.Discard();
        throw StoreUnavailable(std::string("postgres: ") + error.what());
    } catch (const pqxx::sql_error& error) {
        if (!MeansUnavailable(error.sqlstate())) throw;
        lease.Discard();
        throw StoreUnavailable(std::string("postgres: ") + error.what());
    }
}

// Opens its own connection instead of using Connect, whose prepared statements need the tables
// made here and whose time-out would cut short a long migration or the wait for the lock.
void PostgresStore::ApplyMigrations() {
    pqxx::connection connection(m_ConnectionString);
    pqxx::nontransaction setup(connection);
    // The lock belongs to the session, so it spans the separate transactions below and is released
    // by the server if a migration throws and the connection closes. A second process starting
    // meanwhile waits here, then finds the names recorded and skips them.
    setup.exec("SELECT pg_advisory_lock(" + std::to_string(kMigrationLock) + ")");
    setup.exec("CREATE SCHEMA IF NOT EXISTS " + connection.quote_name(m_Schema));
    setup.exec("SET search_path TO " + connection.quote_name(m_Schema));
    setup.exec("CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY, applied_at TIMESTAMPTZ NOT NULL)");
    setup.commit();
    for (const auto& migration : AllMigrations()) {
        if (migration.engine != "postgres") continue;
        // The schema change and its record commit together, so a failed migration leaves neither
        // and is tried again at the next start.
        pqxx::work work(connection);
        const std::string name(migration.name);
        if (!work.exec_params("SELECT 1 FROM schema_migrations WHERE name = $1", name).empty()) continue;
        work.exec(std::string(migration.sql));
        work.exec_params("INSERT INTO schema_migrations (name, applied_at) VALUES ($1, now())", name);
        work.commit();
        Log(LogLevel::Info, "postgres: applied migration " + name);
    }
    pqxx::nontransaction unlock(connection);
    unlock.exec("SELECT pg_advisory_unlock(" + std::to_string(kMigrationLock) + ")");
}

void PostgresStore::CheckHealth() {
    // A database that is away throws here, before Redis is asked.
    WithDatabase([](pqxx::connection& db) { return pqxx::nontransaction(db).exec("SELECT 1").size(); });
    m_Ranks.Ping();
}

// Tries the single statement for a returning player first. Only when it finds nobody and the
// request allows a new account does the longer transaction run, which looks again before it
// inserts.
std::optional<SignInResult> PostgresStore::SignIn(const SignInRequest& request) {
    const bool device = request.kind == IdentityKind::Device;
    auto returning = WithDatabase([&](pqxx::connection& db) -> std::optional<SignInResult> {
        const auto rows = pqxx::nontransaction(db).exec_prepared(device ? "signin_device" : "signin_social",
                                                                 request.externalId, request.ticketHash,
                                                                 request.sessionExpiresAt);
        // With no matching account the statement inserted no session either, as its INSERT selects
        // from the same empty result.
        if (rows.empty()) return std::nullopt;
        SignInResult result{ProfileFrom(rows[0], 1), false};
        // An empty country code means the request brings none, and the stored one stays.
        if (!request.countryCode.empty() && request.countryCode != result.profile.countryCode) {
            pqxx::nontransaction(db).exec_prepared("set_country", rows[0][0].as<std::int64_t>(), request.countryCode);
            result.profile.countryCode = request.countryCode;
        }
        return result;
    });
    if (returning || !request.createAccount) return returning;
    return WithDatabase([&](pqxx::connection& db) -> std::optional<SignInResult> {
        pqxx::work work(db);
        SignInResult result;
        auto player = FindIdentity(work, request, result.profile);
        if (!player) {
            const std::string playerId = crypto::RandomHex(8);
            const auto created =
                work.exec_prepared(request.kind == IdentityKind::Device ? "insert_device" : "insert_social", playerId,
                                   request.externalId, request.countryCode, request.nowMicros / 1000000);
            // The insert returns no row when another sign-in has just created the same identity.
            // Under PostgreSQL's default isolation each statement sees what was committed before
            // it began, so the second lookup can find an account that the first one missed.
            if (!created.empty()) {
                player = SessionPlayer{created[0][0].as<std::int64_t>(), playerId};
                result.profile = {playerId, "", "", request.countryCode};
                result.newlyCreated = true;
            } else {
                player = FindIdentity(work, request, result.profile);  // created by a sign-in beside ours
            }
        }
        if (!player) throw std::runtime_error("postgres: the new account vanished");
        if (!result.newlyCreated && !request.countryCode.empty() && request.countryCode != result.profile.countryCode) {
            work.exec_prepared("set_country", player->key, request.countryCode);
            result.profile.countryCode = request.countryCode;
        }
        // Shares the transaction with the account, so a failure here does not leave a new account
        // behind without its session.
        work.exec_prepared("insert_session", request.ticketHash, player->key, request.sessionExpiresAt);
        work.commit();
        return result;
    });
}

// A session ends at the very second it expires: with expires_at = 100 it is found at 99, while at
// 100 it is refused and DeleteExpiredSessions may remove it. The two comparisons must stay
// complementary.
std::optional<SessionPlayer> PostgresStore::FindSession(const std::string& ticketHash, std::int64_t nowSeconds) {
    return WithDatabase([&](pqxx::connection& db) -> std::optional<SessionPlayer> {
        const auto rows = pqxx::nontransaction(db).exec_prepared("find_session", ticketHash, nowSeconds);
        if (rows.empty()) return std::nullopt;
        return SessionPlayer{rows[0][0].as<std::int64_t>(), rows[0][1].as<std::string>()};
    });
}

void PostgresStore::DeleteExpiredSessions(std::int64_t nowSeconds) {
    WithDatabase([&](pqxx::connection& db) { return pqxx::nontransaction(db).exec_prepared("delete_sessions", nowSeconds).affected_rows(); });
}

std::optional<PlayerProfile> PostgresStore::FindPlayer(const std::string& playerId) {
    return WithDatabase([&](pqxx::connection& db) -> std::optional<PlayerProfile> {
        const auto rows = pqxx::nontransaction(db).exec_prepared("find_player", playerId);
        if (rows.empty()) return std::nullopt;
        return ProfileFrom(rows[0], 1);
    });
}

void PostgresStore::SetDisplayName(const SessionPlayer& player, const std::string& name) {
    // A key without a row changes nothing and raises no error, as the row count is not looked at.
    WithDatabase([&](pqxx::connection& db) { return pqxx::nontransaction(db).exec_prepared("set_name", player.key, name).affected_rows(); });
}

void PostgresStore::SetAvatarUrl(const SessionPlayer& player, const std::string& url) {
    WithDatabase([&](pqxx::connection& db) { return pqxx::nontransaction(db).exec_prepared("set_avatar", player.key, url).affected_rows(); });
}

// Keeps the player's highest value and returns it. With 50 stored, a post of 70 yields (70, true),
// is written to the ranks and returns 70; a post of 40 yields (50, false) and returns 50. An equal
// post does not count as raised, so the earlier reach time stays and still decides ties.
std::int64_t PostgresStore::PostStatistic(const SessionPlayer& player, const Board& board, std::int64_t value,
                                          std::int64_t nowMicros) {
    const RankRow row{player.playerId, value, nowMicros};
    // The rank is written before the value commits: when Redis fails, nothing is stored and
    // the post can be made again, instead of leaving a rank behind its record.
    const auto [kept, loaded] = WithDatabase([&](pqxx::connection& db) {
        pqxx::work work(db);
        const auto rows = work.exec_prepared("post_value", board.statistic->id, board.periodStart, player.key, value,
                                             nowMicros);
        const bool raised = rows.at(0)[1].as<bool>();
        // A post that raised nothing skips Redis and counts as loaded, so it does not set off a
        // rebuild. Write answers false when the board is missing there, and an exception from it
        // leaves the transaction uncommitted.
        const bool loaded = !raised || m_Ranks.Write(board, row);
        work.commit();
        return std::pair{rows.at(0)[0].as<std::int64_t>(), loaded};
    });
    // A board missing from Redis is built from the record, which now holds this value.
    if (!loaded) {
        LoadBoard(board);
        // Needed even after the load: LoadBoard returns early if another request has built the
        // board, perhaps from rows read before this value was committed.
        m_Ranks.Write(board, row);
    }
    return kept;
}

// Callers must not hold a database lease here. The loading thread takes one of its own while
// others wait on the mutex, and waiting threads that kept theirs could use up the pool.
void PostgresStore::LoadBoard(const Board& board) {
    std::lock_guard lock(m_LoadMutex);
    if (m_Ranks.Top(board, 0, 1)) return;  // another request of ours just loaded it
    const auto rows = WithDatabase([&](pqxx::connection& db) {
        pqxx::work work(db);
        // SET LOCAL ends with the transaction, so the connection returns to the pool with its
        // usual time-out. Nothing is written, so the missing commit loses nothing.
        work.exec("SET LOCAL statement_timeout = '60s'");  // a whole board, read once
        const auto result = work.exec_prepared("board_rows", board.statistic->id, board.periodStart);
        std::vector<RankRow> loaded;
        loaded.reserve(result.size());
        for (const auto& r : result)
            loaded.push_back({r[0].as<std::string>(), r[1].as<std::int64_t>(), r[2].as<std::int64_t>()});
        return loaded;
    });
    Log(LogLevel::Info, "redis: rebuilding \"" + std::string(board.statistic->name) + "\" from " +
                            std::to_string(rows.size()) + " values");
    m_Ranks.Load(board, rows);
}

// Joins ranks to profiles. The query returns its rows in no set order, so they are first indexed
// by public id and the ranked list is then walked to restore the order.
std::vector<LeaderboardEntry> PostgresStore::WithProfiles(std::int64_t start, const std::vector<RankedPlayer>& ranked) {
    if (ranked.empty()) return {};
    const auto rows = WithDatabase([&](pqxx::connection& db) {
        return pqxx::nontransaction(db).exec_prepared("profiles", ArrayLiteral(ranked));
    });
    std::map<std::string, PlayerProfile> profiles;
    for (const auto& row : rows) {
        auto profile = ProfileFrom(row, 0);
        profiles.emplace(profile.playerId, std::move(profile));
    }
    std::vector<LeaderboardEntry> entries;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto it = profiles.find(ranked[i].playerId);
        if (it == profiles.end()) continue;  // a player deleted since; the next rebuild drops them
        // The rank comes from the position in `ranked`, not from the entries kept so far: with
        // start = 10 and the second of three players missing, the others keep ranks 10 and 12.
        entries.push_back({start + static_cast<std::int64_t>(i), ranked[i].value, it->second});
    }
    return entries;
}

std::vector<LeaderboardEntry> PostgresStore::Top(const Board& board, std::int64_t start, int max) {
    auto ranked = m_Ranks.Top(board, start, max);
    // An empty page is a valid answer; only a result without a value leads to a load.
    if (!ranked) {
        LoadBoard(board);
        ranked = m_Ranks.Top(board, start, max);
    }
    if (!ranked) throw StoreUnavailable("redis: the board could not be loaded");
    return WithProfiles(start, *ranked);
}

std::vector<LeaderboardEntry> PostgresStore::AroundPlayer(const Board& board, const SessionPlayer& player, int max) {
    auto window = m_Ranks.Around(board, player.playerId, max);
    if (!window) {
        LoadBoard(board);
        window = m_Ranks.Around(board, player.playerId, max);
    }
    if (!window) throw StoreUnavailable("redis: the board could not be loaded");
    // The window brings the rank of its first player along, from which WithProfiles numbers the
    // others.
    return WithProfiles(window->start, window->players);
}

// Loads all players in one transaction: they are streamed into a temporary table, then copied from
// there into players and stat_values. The random public id made for each player is what joins the
// values to the new row ids.
void PostgresStore::Import(const std::vector<ImportedPlayer>& players, const std::array<Board, 3>& boards,
                           std::int64_t nowMicros) {
    WithDatabase([&](pqxx::connection& db) {
        pqxx::work work(db);
        work.exec("SET LOCAL statement_timeout = 0");  // a bulk load is no request to answer fast
        work.exec(kImportTable);
        pqxx::stream_to stream(work, "import_players");
        for (const auto& p : players)
            stream << std::make_tuple(crypto::RandomHex(8), p.deviceId, p.displayName, p.countryCode, p.values[0],
                                      p.values[1], p.values[2]);
        // Ends the stream; the connection cannot run another statement before that.
        stream.complete();
        work.exec_params(kImportPlayers, nowMicros / 1000000);
        work.exec_params(kImportValues, boards[0].periodStart, boards[1].periodStart, boards[2].periodStart, nowMicros);
        work.commit();
        return players.size();
    });
    // The ranks in Redis lack the imported values, so the boards are dropped and rebuilt when next
    // used. This must follow the commit, or a read in between could rebuild a board from the old
    // rows.
    for (const auto& board : boards) m_Ranks.Forget(board);
}

}  // namespace tws
