// The service's answers as the game reads them: a good page and sign-in read whole, and
// every way an answer can break the contract reads as nothing (so the call fails) rather
// than reaching a screen.
#include "online/BackendAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both arguments go in as raw JSON, not as quoted text, so a case can pass a position such as -1
// or 1.5 or a profile with a part missing. The value is 7 in every row built here.
std::string Entry(const std::string& position, const std::string& profile) {
    return R"({"position":)" + position + R"(,"value":7,"profile":)" + profile + "}";
}

const std::string kProfile =
    R"({"player_id":"8c1d0e2f6a4b9d03","display_name":"Ada","avatar_url":"","locations":[{"country_code":"FR"}]})";

std::string Page(const std::string& entries) { return R"({"statistic":"Highest Block Value","entries":[)" + entries + "]}"; }

TEST(BackendAnswersTest, AGoodPageReadsWhole) {
    // The 10 is the number of rows asked for, an upper limit: two rows are fine. Positions 0 and 3
    // show that they need to rise but may leave gaps.
    auto page = online::ReadLeaderboard(Page(Entry("0", kProfile) + "," + Entry("3", kProfile)), 10);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 2u);
    const online::LeaderboardEntry& first = page->front();
    EXPECT_EQ(first.Position, 0);
    EXPECT_EQ(first.StatValue, 7);
    EXPECT_EQ(first.DisplayName, "Ada");
    EXPECT_EQ(first.PlayerId, "8c1d0e2f6a4b9d03");
    ASSERT_EQ(first.Profile.Locations.size(), 1u);
    EXPECT_EQ(first.Profile.Locations[0].CountryCode, "FR");
    EXPECT_EQ((*page)[1].Position, 3);
    // An empty list is a good answer and gives a page with no rows, which the caller can tell from
    // the nothing of a broken answer.
    EXPECT_TRUE(online::ReadLeaderboard(Page(""), 10)->empty());
}

TEST(BackendAnswersTest, APageThatBreaksTheContractReadsAsNothing) {
    // Left without its closing brace, so that each case below can add its own locations and then
    // close the object.
    const std::string profile = R"({"player_id":"p1","display_name":"Ada","avatar_url":"")";
    struct Case {
        const char* what;
        std::string body;
    };
    // Eleven rows with positions rising from 0 to 10, so nothing but their number, one over the 10
    // asked for, is wrong with the page.
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += (i ? "," : "") + Entry(std::to_string(i), kProfile);
    // The row cases keep the rest of the page in order, so each refusal points at the part it
    // names. 4294967296 is 2 to the power of 32 and would become 0 if it were cut to 32 bits. The
    // control character is written as a JSON escape: the body parses, and the character appears
    // only in the decoded name.
    const Case cases[] = {
        {"not JSON", "<html>502</html>"},
        {"not an object", "[]"},
        {"no entries", R"({"statistic":"x"})"},
        {"entries not a list", R"({"entries":{}})"},
        {"more rows than asked for", Page(eleven)},
        {"a negative position", Page(Entry("-1", kProfile))},
        {"a position with a fraction", Page(Entry("1.5", kProfile))},
        {"positions not rising", Page(Entry("2", kProfile) + "," + Entry("1", kProfile))},
        {"a value past 32 bits", Page(R"({"position":0,"value":4294967296,"profile":)" + kProfile + "}")},
        {"no profile", Page(R"({"position":0,"value":1})")},
        {"no player id", Page(Entry("0", R"({"display_name":"Ada","avatar_url":""})"))},
        {"a country code in lower case", Page(Entry("0", profile + R"(,"locations":[{"country_code":"fr"}]})"))},
        {"a country code of three letters", Page(Entry("0", profile + R"(,"locations":[{"country_code":"FRA"}]})"))},
        {"locations not a list", Page(Entry("0", profile + R"(,"locations":"FR"})"))},
        {"a plain http avatar", Page(Entry("0", R"({"player_id":"p1","display_name":"Ada","avatar_url":"http://x.test/a.png"})"))},
        {"a name with markup", Page(Entry("0", R"({"player_id":"p1","display_name":"<b>Ada</b>","avatar_url":""})"))},
        {"a name with a control character", Page(Entry("0", "{\"player_id\":\"p1\",\"display_name\":\"A\\u0007da\",\"avatar_url\":\"\"}"))},
    };
    for (const Case& c : cases) EXPECT_FALSE(online::ReadLeaderboard(c.body, 10)) << c.what;
}

TEST(BackendAnswersTest, SignInAndErrors) {
    // The player id is the one in kProfile, which the profile check further down depends on.
    auto signIn = online::ReadSignIn(R"({"player_id":"8c1d0e2f6a4b9d03","session_ticket":"t0k3n-t1ck3t_abcdef",
        "expires_at":1804766400,"newly_created":true,"profile":)" + kProfile + "}");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->SessionTicket, "t0k3n-t1ck3t_abcdef");
    EXPECT_TRUE(signIn->NewlyCreated);
    EXPECT_EQ(signIn->Profile.DisplayName, "Ada");
    // These three answers have no profile, but that is not why they are refused: LeaderBoardTest
    // signs in with an answer that has none. The reasons are a space in the ticket, an empty
    // ticket, and a string where a boolean belongs.
    EXPECT_FALSE(online::ReadSignIn(R"({"player_id":"p","session_ticket":"has space","newly_created":true})"));
    EXPECT_FALSE(online::ReadSignIn(R"({"player_id":"p","session_ticket":"","newly_created":true})"));
    EXPECT_FALSE(online::ReadSignIn(R"({"player_id":"p","session_ticket":"t","newly_created":"yes"})"));
    // A profile that is someone else's is not this sign-in's.
    EXPECT_FALSE(online::ReadSignIn(R"({"player_id":"other","session_ticket":"t","newly_created":false,"profile":)" +
                                    kProfile + "}"));

    online::BackendError expired = online::ReadError(401, R"({"code":"session_expired","message":"session expired"})");
    EXPECT_EQ(expired.code, "session_expired");
    EXPECT_EQ(expired.message, "session expired");
    // A body that is not the service's JSON, as a proxy may send, still gives a usable error: code
    // and message are then built from the HTTP status.
    online::BackendError proxy = online::ReadError(502, "<html>Bad Gateway</html>");
    EXPECT_EQ(proxy.code, "http_502");
    EXPECT_EQ(proxy.message, "the service answered 502");
}

}  // namespace
