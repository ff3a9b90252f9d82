// What only the PostgreSQL + Redis store has: ranks rebuilt from the record, board sets
// that leave Redis after their period, and a database that goes away and comes back.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <pqxx/pqxx>

#include "Crypto.h"
#include "RedisConnection.h"
#include "ServerFixture.h"

namespace tws::testing {
namespace {

constexpr char kAllTime[] = "Highest Block Value";
constexpr char kWeekly[] = "Highest Block Value Weekly";

// Runs the service on the real stores and keeps a second Redis connection beside it, so a test can
// look at or damage the keys behind the service's back. A skip in SetUp also skips the test body,
// so redis is never used while null.
class RealStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Start("postgres")) GTEST_SKIP() << "no PostgreSQL and Redis named in the environment";
        redis = std::make_unique<RedisConnection>(ParseRedisUrl(server.CurrentSettings().redisUrl));
    }
    // Lists only keys under this test's own prefix, so deleting them leaves other data on a shared
    // Redis alone.
    std::vector<std::string> Keys() {
        const Reply reply = redis->Command({"KEYS", server.CurrentSettings().redisPrefix + "*"});
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < reply->elements; ++i) keys.emplace_back(reply->element[i]->str);
        return keys;
    }
    ServerFixture server;
    std::unique_ptr<RedisConnection> redis;
};

TEST_F(RealStoresTest, RanksAreRebuiltFromPostgresWhenRedisIsEmpty) {
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(server.SignIn("device-" + std::to_string(i)));
        // The values come out as 10, 11, 12, 10, 11, so two pairs are tied and the rebuild has to
        // restore the order of ties as well.
        server.Post(players.back(), kAllTime, 10 + (i % 3));
    }
    const auto top = server.Board(players[0], kAllTime).body["entries"];
    const auto around = server.Board(players[4], kAllTime, "/around-me?max=3").body["entries"];
    ASSERT_EQ(top.size(), 5u);

    for (const auto& key : Keys()) redis->Command({"DEL", key});
    // Reading alone must bring the ranks back. Whole entries are compared, so positions, values
    // and profiles all have to match the answers from before.
    EXPECT_EQ(server.Board(players[0], kAllTime).body["entries"], top);
    EXPECT_EQ(server.Board(players[4], kAllTime, "/around-me?max=3").body["entries"], around);

    // A write that finds the board gone brings it back with the new value, once.
    for (const auto& key : Keys()) redis->Command({"DEL", key});
    server.Post(players[0], kAllTime, 50);
    const auto after = server.Board(players[0], kAllTime).body["entries"];
    // The player's old 10 must give way to 50 instead of standing beside it, so there are still
    // five entries, not six.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0]["profile"]["player_id"], players[0].id);
    EXPECT_EQ(after[0]["value"], 50);
}

TEST_F(RealStoresTest, PastBoardsLeaveRedisButStayInPostgres) {
    const Player player = server.SignIn("device-A");
    server.Post(player, kWeekly, 4);
    server.Post(player, kAllTime, 4);
    const std::string prefix = server.CurrentSettings().redisPrefix;
    const std::int64_t weekStart = 1804464000;  // Monday 2027-03-08
    // 1804464000 + 604800 gives 1805068800, the following Monday at 00:00 UTC.
    const std::int64_t weekEnd = weekStart + 7 * 86400;
    // EXPIRETIME gives an absolute Unix time, -1 for a key without expiry and -2 for a missing
    // key. The -1 expected below therefore also proves that the all-time board exists.
    const auto expireTime = [&](const std::string& key) { return redis->Command({"EXPIRETIME", key})->integer; };
    EXPECT_EQ(expireTime(prefix + "lb:2:" + std::to_string(weekStart)), weekEnd + server.CurrentSettings().graceSeconds);
    EXPECT_EQ(expireTime(prefix + "lb:2:" + std::to_string(weekStart) + ":members"),
              weekEnd + server.CurrentSettings().graceSeconds);
    EXPECT_EQ(expireTime(prefix + "lb:0:0"), -1);  // the all-time board has no end

    pqxx::connection db(server.CurrentSettings().postgresUrl);
    pqxx::nontransaction query(db);
    // Each test has its own schema, so the unqualified table name below resolves only after this.
    query.exec("SET search_path TO " + db.quote_name(server.CurrentSettings().postgresSchema));
    const auto rows = query.exec_params("SELECT count(*) FROM stat_values WHERE statistic = 2 AND period_start = $1",
                                        weekStart);
    EXPECT_EQ(rows[0][0].as<int>(), 1);
}

TEST_F(RealStoresTest, APostWhoseRankCannotBeWrittenStoresNothing) {
    const Player player = server.SignIn("device-A");
    server.Post(player, kWeekly, 3);
    const std::string key = server.CurrentSettings().redisPrefix + "lb:2:1804464000";
    redis->Command({"DEL", key});
    // A plain string under the board's key makes Redis refuse commands meant for another data
    // type.
    redis->Command({"SET", key, "not a board"});  // every rank write now fails
    const auto failed = server.Send("POST", "/v1/player/statistics",
                                    {{"statistics", {{{"name", kWeekly}, {"value", 9}}}}}, player.ticket);
    // Redis is reachable but rejects the command, so this is a 500 and not the 503 of an
    // unavailable store.
    EXPECT_EQ(failed.status, 500);
    redis->Command({"DEL", key});
    const auto board = server.Board(player, kWeekly).body["entries"];  // rebuilt from PostgreSQL
    ASSERT_EQ(board.size(), 1u);
    // The board is rebuilt from the record, so a 9 left in PostgreSQL by the failed post would
    // show up here. Seeing 3 proves that it was not kept.
    EXPECT_EQ(board[0]["value"], 3);
}

// The service's own database, closed to every connection and opened again, as a
// stopped and restarted server looks to the service.
class OutageTest : public ::testing::Test {
protected:
    // The admin connection stays on the configured database, because the one created here will be
    // closed and finally dropped.
    void SetUp() override {
        auto real = RealStoreSettings();
        if (!real) GTEST_SKIP() << "no PostgreSQL and Redis named in the environment";
        admin = std::make_unique<pqxx::connection>(real->postgresUrl);
        database = "tw_outage_" + crypto::RandomHex(4);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
        pqxx::nontransaction(*admin).exec("CREATE DATABASE " + database);
        // Replaces everything after the last slash, so a URL ending in /main then ends in
        // /tw_outage_ and the random hex.
        const std::string url = real->postgresUrl.substr(0, real->postgresUrl.rfind('/') + 1) + database;
        ASSERT_TRUE(server.Start("postgres", [&](Settings& s) { s.postgresUrl = url; }));
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is nothing to clean up.
        if (!admin) return;
        // Discard connects to this database to drop the schema, so it must be open again first,
        // and the database can be dropped only after that.
        SetOpen(true);
        server.Discard();
        pqxx::nontransaction(*admin).exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    }
    void SetOpen(bool open) {
        // New connections are barred before the existing ones are ended; the other way round, the
        // service could reconnect in between.
        pqxx::nontransaction(*admin).exec("ALTER DATABASE " + database + " ALLOW_CONNECTIONS " +
                                          (open ? "true" : "false"));
        if (!open)
            pqxx::nontransaction(*admin).exec_params(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1", database);
    }
    ServerFixture server;
    std::unique_ptr<pqxx::connection> admin;
    std::string database;
};

TEST_F(OutageTest, AnswersUnavailableAtOnceAndRecoversByItself) {
    const Player player = server.SignIn("device-A");
    SetOpen(false);
    for (int i = 0; i < 5; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const auto answer = server.Send("POST", "/v1/player/statistics",
                                        {{"statistics", {{{"name", kWeekly}, {"value", i}}}}}, player.ticket);
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(answer.body["code"], "store_unavailable");
        EXPECT_EQ(answer.retryAfter, "1");
        // Each request must fail quickly rather than sit in a connection timeout, including the
        // repeated ones.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
    EXPECT_EQ(server.Get("/v1/health").status, 503);

    SetOpen(true);
    int status = 0;
    // Allows about two seconds, 20 tries 100 ms apart, for the service to reconnect without a
    // restart.
    for (int i = 0; i < 20 && status != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        status = server.Get("/v1/health").status;
    }
    EXPECT_EQ(status, 200);
    // The ticket from before the outage still works, as Post expects a 200.
    server.Post(player, kWeekly, 7);
}

}  // namespace
}  // namespace tws::testing
