/*
 * Checks how a JSON scenario becomes the list of outcomes for a service call, and that a scenario
 * with mistakes is refused with a message naming the place. Parsing is given the known services
 * and calls, so a misspelt name is an error and not a silently ignored entry. A parsed scenario is
 * then asked for one service and call at a time. Loading from a file gives the same kind of
 * result, with the path in the message when the file cannot be read.
 */
#include "platform/services/ServiceScenario.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/Services.h"
#include "support/ScratchFolder.h"

namespace {

using Kind = engine::ServiceOutcome::Kind;

// Parses against the engine's own table of services and calls; an empty result means the text was
// refused, and the reason is written only if the caller passes a string.
std::optional<engine::ServiceScenario> Parse(const std::string& text, std::string* error = nullptr) {
    return engine::ServiceScenario::Parse(text, engine::Services::Family(), error);
}

TEST(ServiceScenarioTest, OutcomesTakeTheirDelayFromTheEntryTheServiceOrTheCall) {
    auto scenario = Parse(R"({
        "analytics": { "CheckDependencies": { "outcome": "failure", "reason": "UnavailableMissing", "delay": 2 } },
        "remote_config": { "delay": 0.5,
                           "Fetch": [ { "outcome": "failure" }, { "outcome": "slow" }, { "outcome": "hang" } ] }
    })");
    ASSERT_TRUE(scenario);
    auto check = scenario->Script("analytics", "CheckDependencies");
    // A single object is accepted in place of a list and gives a list of one.
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].kind, Kind::Failure);
    EXPECT_EQ(check[0].reason, "UnavailableMissing");
    EXPECT_EQ(check[0].delay, 2);

    auto fetch = scenario->Script("remote_config", "Fetch");
    ASSERT_EQ(fetch.size(), 3u);
    // A failure without a reason gets "Error", and without a delay of its own it takes the
    // service's 0.5 s.
    EXPECT_EQ(fetch[0].reason, "Error");
    EXPECT_EQ(fetch[0].delay, 0.5);
    EXPECT_EQ(fetch[1].kind, Kind::Slow);
    // A slow outcome keeps its own default delay: the service's 0.5 s does not replace it.
    EXPECT_EQ(fetch[1].delay, engine::ServiceScenario::kSlowDelay);
    EXPECT_EQ(fetch[2].kind, Kind::Hang);

    // The service's delay covers the calls it does not name.
    auto activate = scenario->Script("remote_config", "Activate");
    ASSERT_EQ(activate.size(), 1u);
    EXPECT_EQ(activate[0].kind, Kind::Success);
    EXPECT_EQ(activate[0].delay, 0.5);
    // With nothing written for the service there is no outcome at all, unlike the call above that
    // inherited a delay and so got one success.
    EXPECT_TRUE(Parse("{}")->Script("remote_config", "Fetch").empty());

    auto show = Parse(R"({"ads": {"ShowRewardedVideo": [{"outcome": "success", "play": "no_close"}, {"outcome": "slow"}]}})");
    ASSERT_TRUE(show);
    EXPECT_EQ(show->Script("ads", "ShowRewardedVideo")[0].play, "no_close");
    EXPECT_EQ(show->Script("ads", "ShowRewardedVideo")[1].play, "");  // the call's first play
}

TEST(ServiceScenarioTest, AnythingTheStandInsDoNotKnowIsAnErrorThatSaysWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each row pairs a faulty scenario with a piece of the message it must produce. The first text
    // is 14 characters long and stops where a value is due, so the error points at column 15.
    // Where outcomes are given as a list, the message counts from 0, so Fetch[1] is the second
    // entry; a single object is named without an index. The unknown names are answered with the
    // list of known ones, so adding a service or call changes these texts.
    const Case cases[] = {
        {R"({"analytics": )", "line 1, column 15"},
        {R"([1])", "a scenario is an object with one member per service"},
        {R"({"shop": {}})", "unknown service \"shop\" (known: analytics, remote_config, store, ads, social, platform_leaderboard)"},
        {R"({"analytics": 3})", "analytics: a service is an object of calls"},
        {R"({"remote_config": {"Fecth": {"outcome": "hang"}}})",
         "unknown call \"remote_config.Fecth\" (known: delay, SetDefaults, Fetch, Activate)"},
        {R"({"remote_config": {"delay": -1}})", "remote_config.delay: a number of seconds, 0 or more"},
        {R"({"remote_config": {"Fetch": {"outcome": "maybe"}}})",
         "remote_config.Fetch: \"outcome\" is one of success, failure, slow, hang"},
        {R"({"remote_config": {"Fetch": [{"outcome": "hang"}, {"outcome": "success", "delay": "2"}]}})",
         "remote_config.Fetch[1]: \"delay\" is a number of seconds, 0 or more"},
        {R"({"remote_config": {"Fetch": {"outcome": "failure", "reason": 7}}})", "remote_config.Fetch: \"reason\" is a text"},
        {R"({"remote_config": {"Fetch": {"outcome": "hang", "dealy": 1}}})", "remote_config.Fetch: unknown field \"dealy\""},
        {R"({"remote_config": {"Fetch": []}})", "remote_config.Fetch: an empty list of outcomes"},
        {R"({"remote_config": {"Fetch": "hang"}})", "remote_config.Fetch: an outcome is an object with \"outcome\""},
        {R"({"remote_config": {"Fetch": {"outcome": "success", "play": "normal"}}})", "remote_config.Fetch: this call has no \"play\""},
        {R"({"ads": {"ShowInterstitial": {"outcome": "success", "play": "closed_late"}}})",
         "ads.ShowInterstitial: \"play\" is one of normal, closed_early, rewarded_after_closed, failed_after_opened, no_close, "
         "duplicate_close, click"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(c.text, &error)) << c.text;
        // Searches for a part of the message because the parser may put more text around it, such
        // as the position of a syntax error.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(ServiceScenarioTest, AFileIsReadAndAMissingOneNamed) {
    testing_support::ScratchFolder scratch;
    auto path = scratch / "scenario.json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << R"({"analytics": {"CheckDependencies": {"outcome": "hang"}}})";
    std::string error;
    auto scenario = engine::ServiceScenario::Load(path.string(), engine::Services::Family(), &error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->Script("analytics", "CheckDependencies")[0].kind, Kind::Hang);

    // The same path is loaded again after removal, so the only difference is that the file is
    // gone.
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::ServiceScenario::Load(path.string(), engine::Services::Family(), &error));
    EXPECT_EQ(error, path.string() + ": cannot be read");
}

}  // namespace
