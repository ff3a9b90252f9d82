/*
 * Runs the whole path from a fetch to the game's constants: the service fetches, activates, then
 * refreshes the registered variables and tells the listener. The tests cover mixed good and bad
 * server values, the timing of the refresh, a fetch made too early and fetches that fail or run
 * out of time. Several scenarios share one test body, so those loops shut down and clean up by
 * hand between boots.
 */
#include "analytics/GRemoteConfigService.h"

#include <gmock/gmock.h>

#include "AnalyticsFixture.h"
#include "analytics/GameDefineRemote.h"

namespace analytics_tests {
namespace {

using ::testing::ElementsAre;

class GRemoteConfigServiceTest : public AnalyticsFixture {
protected:
    void BootWithListener() {
        BootAnalytics();
        // Possible only after the boot, which creates the registry.
        GRemoteConfigVariable::Instance()->Add(&listener_);
    }
    static int Interval() { return GameDefine::INTERSTITIAL_INTERVAL_SHOW_NEXT_GAME; }
    CountingListener listener_;
};

TEST_F(GRemoteConfigServiceTest, EachServerValueIsAppliedOnItsOwnAndTheListenerIsAlwaysTold) {
    struct Case {
        const char* server;
        int interval;
        int games;
        bool disableRewardCount;
        const char* promotionId;
        int errors;
    };
    // The defaults are 240, 3 and true. A bad value costs one error line and keeps its own
    // default, while its neighbours still apply: the cut-off Promotion text leaves the id empty,
    // yet 90 and 5 get through. 4294967386 is 2^32 + 90 and becomes 90. -30 and 100000 are whole
    // numbers but out of range, a day being 86400 seconds.
    const Case cases[] = {
        {R"({"InterstitialIntervalShowNextGame": 90})", 90, 3, true, "", 0},
        {R"({})", 240, 3, true, "", 0},
        {R"({"Promotion": "{\"Id\": \"app", "InterstitialIntervalShowNextGame": 90, "NumberOfGameToShowInterstitial": 5})", 90, 5,
         true, "", 1},
        {R"({"Promotion": {"Id": "app", "LogoLink": "x"}, "InterstitialDisableRewardCount": "maybe",
             "NumberOfGameToShowInterstitial": 4})", 240, 4, true, "app", 1},
        {R"({"InterstitialIntervalShowNextGame": 4294967386})", 90, 3, true, "", 0},      // its low 32 bits
        {R"({"InterstitialIntervalShowNextGame": -30, "InterstitialDisableRewardCount": false})", 240, 3, false, "", 1},
        {R"({"InterstitialIntervalShowNextGame": 100000})", 240, 3, true, "", 1},        // beyond a day
        {R"({"InterstitialIntervalShowNextGame": 90.5, "NumberOfGameToShowInterstitial": 7})", 240, 7, true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        WriteDataFile("remote_config.json", c.server);
        BootWithListener();
        FetchRemoteConfig();
        EXPECT_EQ(Interval(), c.interval);
        EXPECT_EQ(GameDefine::NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL.Value(), c.games);
        EXPECT_EQ(GameDefine::INTERSTITIAL_DISABLE_REWARD_COUNT.Value(), c.disableRewardCount);
        EXPECT_EQ(GRemoteConfigVariable::Promotion()->Value().Id, c.promotionId);
        int errors = 0;
        for (const auto& line : log_) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, c.errors);
        // Told once per fetch, even when nothing changed or a value was refused.
        EXPECT_EQ(listener_.told, 1);
        // A fetch that succeeds adds no event of its own, not even when single values are bad.
        EXPECT_THAT(TrackedNames(), ElementsAre("login"));

        // TearDown runs once per test, not per case, so the services, the constants, the log, the
        // count and the files are cleared here; otherwise a 90 from one case could pass as the
        // result of the next.
        Shutdown();
        for (GBaseRemoteData* data : GameDefine::REMOTE_CONSTANTS) data->ResetValue();
        log_.clear();
        listener_.told = 0;
        std::filesystem::remove_all(dataDir_);
    }
}

TEST_F(GRemoteConfigServiceTest, TheRefreshWaitsForTheActivationAndASecondFetchMeanwhileDoesNothing) {
    Script(R"({"remote_config": {"Fetch": {"outcome": "success", "delay": 0.5},
                                 "Activate": {"outcome": "success", "delay": 2}}})");
    WriteDataFile("remote_config.json", R"({"InterstitialIntervalShowNextGame": 90})");
    BootWithListener();
    RunSeconds(1);
    RemoteConfig()->FetchDataAsync();
    RunSeconds(1);
    // Comes at 2 s, when the fetch is answered but the activation is still pending.
    RemoteConfig()->FetchDataAsync();
    EXPECT_TRUE(RemoteConfig()->IsFetchingDataAsync());
    // Now at 3.4 s: the values have been fetched but must not show before the activation; the next
    // step reaches 3.6 s.
    RunSeconds(1.4f);  // fetched at 1.55 s, activated at 3.55 s
    EXPECT_EQ(Interval(), 240);
    EXPECT_EQ(listener_.told, 0);
    RunSeconds(0.2f);
    EXPECT_FALSE(RemoteConfig()->IsFetchingDataAsync());
    EXPECT_EQ(Interval(), 90);
    EXPECT_EQ(listener_.told, 1);
    // Leaves time for a second refresh, which would show if the repeated call had been queued.
    RunSeconds(10);
    EXPECT_EQ(listener_.told, 1);
}

TEST_F(GRemoteConfigServiceTest, AFetchBeforeTheCloudSdkIsUpDoesNothing) {
    Script(R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 2}}})");
    BootWithListener();
    RemoteConfig()->FetchDataAsync();
    EXPECT_FALSE(RemoteConfig()->IsFetchingDataAsync());
    // The SDK comes up at 2 s, so the long wait shows that the early fetch was dropped, not kept
    // for later.
    RunSeconds(20);
    EXPECT_TRUE(RemoteConfig()->IsInitialized);
    EXPECT_EQ(listener_.told, 0);
}

TEST_F(GRemoteConfigServiceTest, AFetchThatFailsOrNeverEndsInTimeIsReportedAndStillRefreshes) {
    struct Case {
        const char* scenario;
        float failsAt;  // seconds after the fetch starts
        const char* reason;
    };
    // The 15 s limit covers fetch and activation together: an activation that hangs ends at the
    // same moment as a fetch that hangs. The slow fetch would answer at 20 s, after the limit.
    const Case cases[] = {
        {R"({"remote_config": {"Fetch": {"outcome": "failure", "reason": "Throttled", "delay": 1}}})", 1.05f, "Throttled"},
        {R"({"remote_config": {"Fetch": {"outcome": "hang"}}})", 15, "Timeout"},
        {R"({"remote_config": {"Activate": {"outcome": "hang"}}})", 15, "Timeout"},
        {R"({"remote_config": {"Fetch": {"outcome": "slow", "delay": 20}}})", 15, "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Script(c.scenario);
        WriteDataFile("remote_config.json", R"({"InterstitialIntervalShowNextGame": 90})");
        BootWithListener();
        RunSeconds(1);
        RemoteConfig()->FetchDataAsync();
        // Looks 0.1 s before the expected failure and, after the next step, 0.1 s behind it.
        RunSeconds(c.failsAt - 0.1f);
        EXPECT_TRUE(RemoteConfig()->IsFetchingDataAsync());
        EXPECT_EQ(listener_.told, 0);
        RunSeconds(0.2f);
        EXPECT_FALSE(RemoteConfig()->IsFetchingDataAsync());
        EXPECT_TRUE(HasLine("Load Config Failed."));
        EXPECT_EQ(listener_.told, 1);
        EXPECT_EQ(Tracked().back(), (TrackedEvent{"REMOTE_CONFIG_FAIL", std::string(R"({"reason":")") + c.reason + "\"}"}));
        // For the slow fetch this runs to about 25 s, past its answer at 20 s, so a late 90 would
        // be noticed.
        RunSeconds(10);  // a late answer changes nothing
        EXPECT_EQ(Interval(), 240);
        EXPECT_EQ(listener_.told, 1);

        // The constants need no reset in this loop, since the served interval was never applied.
        Shutdown();
        log_.clear();
        listener_.told = 0;
        std::filesystem::remove_all(dataDir_);
    }
}

}  // namespace
}  // namespace analytics_tests
