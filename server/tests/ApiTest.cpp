// The API from the outside, once on the embedded store and once on PostgreSQL + Redis.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "SocialToken.h"

namespace tws::testing {
namespace {

// The lookup is case-sensitive, so these names must match the server's statistic names letter for
// letter, spaces included.
constexpr char kAllTime[] = "Highest Block Value";
constexpr char kMonthly[] = "Highest Block Value Monthly";
constexpr char kWeekly[] = "Highest Block Value Weekly";

// Keeps the order in which the server lists the entries, so one comparison against an expected
// vector checks who is on the board and how they rank.
std::vector<std::string> Names(const Answer& board) {
    std::vector<std::string> names;
    for (const auto& entry : board.body["entries"]) names.push_back(entry["profile"]["display_name"]);
    return names;
}

// A refused name is recorded as a failure but does not end the test, so later ranking checks may
// then fail as well.
void Name(ServerFixture& server, const Player& player, const std::string& name) {
    EXPECT_EQ(server.Send("PUT", "/v1/player/display-name", {{"display_name", name}}, player.ticket).status, 200);
}

// GetParam() is the store name from the instantiation at the end, so this check proves that each
// run really talks to the store it was started for.
TEST_P(StoreTest, HealthNamesTheStore) {
    const auto answer = server.Get("/v1/health");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["store"], GetParam());
}

TEST_P(StoreTest, TheSameDeviceGetsItsAccountBack) {
    // The same body is sent twice on purpose: create_account only allows an account to be made, so
    // the second call has to find the first one.
    const json signIn{{"device_id", "device-A"}, {"create_account", true}, {"country_code", "DE"}};
    const auto first = server.Send("POST", "/v1/login/device", signIn);
    const auto second = server.Send("POST", "/v1/login/device", signIn);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(second.status, 200);
    EXPECT_TRUE(first.body["newly_created"]);
    EXPECT_FALSE(second.body["newly_created"]);
    EXPECT_EQ(first.body["player_id"], second.body["player_id"]);
    // The account is stable but the session is not: each sign-in hands out a ticket of its own.
    EXPECT_NE(first.body["session_ticket"], second.body["session_ticket"]);

    // Leaving out create_account means false, so an unknown device gets 404 instead of a new
    // account.
    const auto unknown = server.Send("POST", "/v1/login/device", {{"device_id", "device-B"}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body["code"], "account_not_found");

    // What other players can read names the country, never the device.
    const Player other = server.SignIn("device-C");
    const auto profile = server.Get("/v1/players/" + first.body["player_id"].get<std::string>(), other.ticket);
    ASSERT_EQ(profile.status, 200);
    EXPECT_EQ(profile.body["locations"], json::parse(R"([{"country_code":"DE"}])"));
    // Searching the whole serialized answer catches the device id under any field name, not just
    // an expected one.
    EXPECT_EQ(profile.body.dump().find("device-A"), std::string::npos);
}

TEST_P(StoreTest, SocialTokensAreVerified) {
    // Token expiry is judged against the server's clock, so the test pins it. SetNow gets Unix
    // seconds as text here and an ISO time in other tests.
    const std::int64_t now = 1804680000;  // 2027-03-10T12:00:00Z
    server.SetNow(std::to_string(now));
    const auto signIn = [&](const std::string& token) {
        return server.Send("POST", "/v1/login/social", {{"access_token", token}, {"create_account", true}});
    };
    const std::string good = SignSocialToken({"fb-1001", now + 3600}, kSocialSecret);
    const auto first = signIn(good);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.body["newly_created"]);
    // This token has another expiry and so is a different string, yet it leads to the same player:
    // the account hangs on the user id inside, not on the token.
    EXPECT_EQ(signIn(SignSocialToken({"fb-1001", now + 60}, kSocialSecret)).body["player_id"], first.body["player_id"]);

    std::string tampered = good;
    // The replacement is chosen by looking at the old character, so the token really changes even
    // where it already held an 'A'.
    tampered[6] = tampered[6] == 'A' ? 'B' : 'A';
    // All four kinds of bad token must give the same status and code, so a caller cannot tell from
    // them which check failed. The expired one is past its time by a single second.
    for (const auto& [token, why] : std::vector<std::pair<std::string, const char*>>{
             {SignSocialToken({"fb-1001", now + 3600}, "another-secret"), "forged"},
             {SignSocialToken({"fb-1001", now - 1}, kSocialSecret), "expired"},
             {tampered, "payload changed after signing"},
             {"not-a-token", "malformed"}}) {
        const auto answer = signIn(token);
        EXPECT_EQ(answer.status, 401) << why;
        EXPECT_EQ(answer.body["code"], "invalid_social_token") << why;
    }
}

TEST_P(StoreTest, DisplayNamesFollowTheRule) {
    const Player player = server.SignIn("device-A");
    // Each row is the raw name, the expected status and the name expected back. Rows with 400
    // leave the last field empty because the check then looks at the error code instead.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"ab", 400, ""},
        {"<color=red>x</color>", 400, ""},
        {"abc", 200, "abc"},
        {"  Player00042 ", 200, "Player00042"},
    };
    for (const auto& [name, status, stored] : cases) {
        const auto answer = server.Send("PUT", "/v1/player/display-name", {{"display_name", name}}, player.ticket);
        EXPECT_EQ(answer.status, status) << name;
        // One comparison serves both outcomes: the returned name on 200, the error code otherwise.
        EXPECT_EQ(status == 200 ? answer.body["display_name"] : answer.body["code"],
                  status == 200 ? stored : "invalid_display_name");
    }
    // Reading the profile back shows that the trimmed form was stored, not merely echoed. The last
    // accepted row wins, so the order of the rows matters here.
    EXPECT_EQ(server.Get("/v1/players/" + player.id, player.ticket).body["display_name"], "Player00042");
}

TEST_P(StoreTest, StatisticsKeepTheHighestValue) {
    const Player player = server.SignIn("device-A");
    server.Post(player, kAllTime, 12);
    const auto lower = server.Send("POST", "/v1/player/statistics",
                                   {{"statistics", {{{"name", kAllTime}, {"value", 7}}}}}, player.ticket);
    // The answer carries the kept value, so posting 7 after 12 reports 12. A client can learn its
    // real best from any post.
    EXPECT_EQ(lower.body["statistics"][0]["value"], 12);
    const auto board = server.Board(player, kAllTime);
    ASSERT_EQ(board.body["entries"].size(), 1u);
    EXPECT_EQ(board.body["entries"][0]["value"], 12);
    // Positions count from 0, so the only entry is at 0.
    EXPECT_EQ(board.body["entries"][0]["position"], 0);
}

TEST_P(StoreTest, BadStatisticPostsStoreNothing) {
    const Player player = server.SignIn("device-A");
    // The range is 0 to kMaxStatisticValue, and 2147483648 is one above it. The text "12" is
    // refused rather than converted to a number.
    const std::vector<std::pair<json, std::string>> cases{
        {{{"name", kAllTime}, {"value", -1}}, "invalid_statistic_value"},
        {{{"name", kAllTime}, {"value", 2147483648LL}}, "invalid_statistic_value"},
        {{{"name", kAllTime}, {"value", "12"}}, "invalid_statistic_value"},
        {{{"name", "Coins"}, {"value", 3}}, "unknown_statistic"},
    };
    for (const auto& [update, code] : cases) {
        // A good update first: it must not be stored when its neighbour is refused.
        const json body{{"statistics", {{{"name", kWeekly}, {"value", 5}}, update}}};
        const auto answer = server.Send("POST", "/v1/player/statistics", body, player.ticket);
        EXPECT_EQ(answer.status, 400) << update;
        EXPECT_EQ(answer.body["code"], code) << update;
    }
    // Four refused requests each carried a valid weekly value of 5. An empty board shows that a
    // request is stored whole or not at all, whatever the position of the bad update.
    EXPECT_TRUE(server.Board(player, kWeekly).body["entries"].empty());
}

// Alpha reaches 5 at second 1, Charlie reaches 5 and Bravo 7 at second 2. Value decides first, so
// Bravo leads although he posted last of the three; time then puts Alpha before Charlie.
TEST_P(StoreTest, EqualValuesRankByWhoReachedThemFirst) {
    const Player a = server.SignIn("device-A"), b = server.SignIn("device-B"), c = server.SignIn("device-C");
    Name(server, a, "Alpha");
    Name(server, b, "Bravo");
    Name(server, c, "Charlie");
    server.SetNow("2027-03-10T12:00:01Z");
    server.Post(a, kAllTime, 5);
    server.SetNow("2027-03-10T12:00:02Z");
    server.Post(c, kAllTime, 5);
    server.Post(b, kAllTime, 7);
    server.SetNow("2027-03-10T12:00:03Z");
    server.Post(a, kAllTime, 5);  // the same value again keeps Alpha's earlier time

    EXPECT_EQ(Names(server.Board(a, kAllTime)), (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    // Charlie has rank 2, so with max=3 the window starts at 2 - (3 - 1) / 2 = 1 and would cover
    // ranks 1 to 3. Rank 3 does not exist, and the window is not moved up to fill the gap, so two
    // entries come back.
    const auto around = server.Board(c, kAllTime, "/around-me?max=3");
    EXPECT_EQ(Names(around), (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(around.body["entries"][1]["position"], 2);
    const auto page = server.Board(a, kAllTime, "?start=1&max=1");
    EXPECT_EQ(Names(page), std::vector<std::string>{"Alpha"});
    // The position is the rank on the whole board, not the index within the page: the first entry
    // of a page starting at 1 has position 1.
    EXPECT_EQ(page.body["entries"][0]["position"], 1);
}

TEST_P(StoreTest, AroundMeWithoutAValueHasNoEntry) {
    const Player ranked = server.SignIn("device-A"), unranked = server.SignIn("device-B");
    server.Post(ranked, kWeekly, 3);
    // A player without a value is a normal case, answered with 200 and an empty list rather than
    // an error.
    const auto mine = server.Board(unranked, kWeekly, "/around-me?max=1");
    ASSERT_EQ(mine.status, 200);
    EXPECT_TRUE(mine.body["entries"].empty());
    EXPECT_EQ(server.Board(ranked, kWeekly, "/around-me").body["entries"].size(), 1u);
}

TEST_P(StoreTest, PeriodicBoardsStartEmptyAtTheirReset) {
    server.SetNow("2027-03-31T23:59:59Z");  // a Wednesday, last second of March
    Player player = server.SignIn("device-A");
    // All three boards get a value in the same second, so any difference in the counts below comes
    // from the resets alone.
    for (const char* statistic : {kAllTime, kMonthly, kWeekly}) server.Post(player, statistic, 9);

    // Reads the boards that are current at the clock's time, in the order all-time, monthly,
    // weekly.
    const auto counts = [&] {
        std::vector<std::size_t> sizes;
        for (const char* statistic : {kAllTime, kMonthly, kWeekly})
            sizes.push_back(server.Board(player, statistic).body["entries"].size());
        return sizes;
    };
    // April 1 is a Thursday. The monthly board has just changed, while the weekly one runs from
    // Monday March 29 until Monday April 5.
    server.SetNow("2027-04-01T00:00:00Z");
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 0, 1}));  // a new month, the same week
    server.SetNow("2027-04-04T23:59:59Z");
    // Signing in with the same device returns the same account, so the counts are still read by
    // the player who posted.
    player = server.SignIn("device-A");  // the first ticket expired meanwhile
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 0, 1}));
    server.SetNow("2027-04-05T00:00:00Z");  // Monday
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 0, 0}));
}

TEST_P(StoreTest, RequestsWithoutAValidSessionAreRefused) {
    const Player player = server.SignIn("device-A");
    // An empty ticket sends no Authorization header at all, which is told apart from a ticket the
    // server does not know. An unknown ticket gets the same code as one that has run out.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"", 401, "not_signed_in"},
        {"forged-ticket", 401, "session_expired"},
        {player.ticket, 200, ""},
    };
    for (const auto& [ticket, status, code] : cases) {
        // Only the ticket differs between the rows; the board request does not send the player id.
        const auto answer = server.Board({player.id, ticket}, kWeekly);
        EXPECT_EQ(answer.status, status) << ticket;
        EXPECT_EQ(answer.body.value("code", ""), code) << ticket;
    }
    server.SetNow("2027-03-11T12:00:00Z");  // 24 hours later
    EXPECT_EQ(server.Board(player, kWeekly).body["code"], "session_expired");
}

TEST_P(StoreTest, MalformedRequestsGetClearErrors) {
    // A valid ticket goes with every request, so none of the errors below can be a sign-in error
    // in disguise.
    const Player player = server.SignIn("device-A");
    const std::string big(8000, 'x');
    // "[1, 2]" parses as JSON but is no object, and counts as invalid_json too. The oversized body
    // is well-formed, so only its length can cause the 413.
    const std::vector<std::tuple<std::string, std::string, std::string, int, std::string>> cases{
        {"POST", "/v1/login/device", "{\"device_id\": ", 400, "invalid_json"},
        {"POST", "/v1/login/device", "[1, 2]", 400, "invalid_json"},
        {"POST", "/v1/login/device", "{\"device_id\": \"" + big + "\"}", 413, "payload_too_large"},
        {"POST", "/v1/login/device", "{\"device_id\": 42}", 400, "invalid_request"},
        {"POST", "/v1/login/device", "{\"device_id\": \"a\", \"country_code\": \"de\"}", 400, "invalid_country_code"},
        {"PUT", "/v1/player/avatar-url", "{\"avatar_url\": \"http://pics.test/a.png\"}", 400, "invalid_avatar_url"},
        {"GET", "/v1/leaderboards/Highest%20Block%20Value?max=101", "", 400, "invalid_range"},
        {"GET", "/v1/leaderboards/Highest%20Block%20Value?max=0", "", 400, "invalid_range"},
        {"GET", "/v1/leaderboards/Highest%20Block%20Value?start=-1", "", 400, "invalid_range"},
        {"GET", "/v1/leaderboards/Coins", "", 404, "unknown_statistic"},
        {"GET", "/v1/nothing-here", "", 404, "not_found"},
    };
    // SendRaw is needed because Send would serialize a JSON value, and some of these bodies are
    // broken on purpose.
    for (const auto& [method, path, body, status, code] : cases) {
        const auto answer = server.SendRaw(method, path, body, player.ticket);
        EXPECT_EQ(answer.status, status) << method << " " << path;
        EXPECT_EQ(answer.body.value("code", ""), code) << method << " " << path;
        EXPECT_TRUE(answer.body.contains("message")) << method << " " << path;
    }
    // The counterpart to the refused http address above: the same picture over https is accepted.
    EXPECT_EQ(server.Send("PUT", "/v1/player/avatar-url", {{"avatar_url", "https://pics.test/a.png"}}, player.ticket)
                  .status,
              200);
}

TEST_P(StoreTest, SignInsAndWritesAreRateLimited) {
    // The fixture's own server is stopped because this test needs one with tight limits; the
    // limits must be set before the service is built.
    server.Stop();
    ServerFixture limited;
    if (!limited.Start(GetParam(), [](Settings& s) {
            s.signInPerAddress = {8};  // a burst of 2
            s.writesPerPlayer = {12};  // a burst of 3
        }))
        GTEST_SKIP();
    // These two sign-ins use up the burst of 2. The clock stands still between requests, so a slow
    // machine cannot earn one back and let the third through.
    const Player player = limited.SignIn("device-A");
    limited.SignIn("device-B");
    const auto refused = limited.Send("POST", "/v1/login/device", {{"device_id", "device-C"}, {"create_account", true}});
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body["code"], "rate_limited");
    EXPECT_EQ(refused.retryAfter, "8");

    // Post expects 200 each time, so these three writes must pass and exactly use up the burst of
    // 3; the next one is refused.
    for (int i = 0; i < 3; ++i) limited.Post(player, kWeekly, i);
    const auto write = limited.Send("POST", "/v1/player/statistics",
                                    {{"statistics", {{{"name", kWeekly}, {"value", 9}}}}}, player.ticket);
    EXPECT_EQ(write.status, 429);
    EXPECT_EQ(limited.Board(player, kWeekly).status, 200);  // reads are not writes

    limited.SetNow("2027-03-10T12:00:08Z");  // one sign-in earned back
    // The device refused above now gets in, so a refusal lasts only until the allowance has grown
    // back.
    EXPECT_EQ(limited.Send("POST", "/v1/login/device", {{"device_id", "device-C"}, {"create_account", true}}).status,
              200);
}

// The lambda puts the store's name into the test name instead of a bare index. GoogleTest accepts
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tws::testing
