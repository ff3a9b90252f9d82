// The ad adapter against the test network: the results of rewarded videos, the one end of
// every accepted show, and the request loops' timing.
#include "monetisation/GMediationAdsAdapter.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "monetisation/AdsFixture.h"
#include "monetisation/MyAppStart.h"

namespace monetisation_tests {
namespace {

using ::testing::ElementsAreArray;
using LoadState = GBaseAdsAdapter::AdsLoadState;
using Events = std::vector<std::string>;

// Builds the scenario for one show call. With rewarded true and the outcome {"outcome": "hang"} it
// gives {"ads": {"ShowRewardedVideo": {"outcome": "hang"}}}. The outcome is pasted in as it is, so
// it must be valid JSON.
std::string ShowScenario(bool rewarded, const std::string& outcome) {
    return std::string(R"({"ads": {")") + (rewarded ? "ShowRewardedVideo" : "ShowInterstitial") + "\": " + outcome + "}}";
}

struct RewardCase {
    const char* name;
    const char* show;  // the show call's outcome
    // How often the show is asked for without a frame in between; one request is accepted however
    // many there are.
    int taps;
    // What both the callback and OnRewardVideo must report.
    bool result;
};

class RewardedOutcomeTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

// Checks the result on both paths, the callback of the request and the OnRewardVideo event. Each
// list must hold exactly one entry, so a result that is reported twice fails as surely as a wrong
// one.
TEST_P(RewardedOutcomeTest, ReportsOneResultAndTracksTheCompletionOnlyWhenEarned) {
    const RewardCase& c = GetParam();
    Start(ShowScenario(true, c.show));
    ASSERT_TRUE(WaitUntilLoaded());
    // Taken before the ad, because the video pauses and resumes the app and that return must not
    // raise the session number.
    int sessions = Session()->Session();
    std::vector<bool> results, raised;
    Ads()->OnRewardVideo.Add([&](bool earned) { raised.push_back(earned); });
    int accepted = 0;
    // Adds 1 for each accepted request. A refused tap must not run its callback either, or results
    // would hold a second entry.
    for (int i = 0; i < c.taps; ++i) accepted += Ads()->ShowRewardVideo("FreeHint", [&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(accepted, 1);
    // Longer than the slowest row, whose video closes after 25 seconds.
    RunSeconds(30);

    EXPECT_EQ(results, std::vector<bool>{c.result});
    EXPECT_EQ(raised, std::vector<bool>{c.result});
    // An unearned reward gives the first two events only; the completion is expected just when the
    // result is true.
    Events expected{"ADS_REWARD {location = FreeHint}", "ADS_REWARD_SHOW"};
    if (c.result) expected.push_back("ADS_REWARD_COMPLETE {location = FreeHint}");
    EXPECT_THAT(TakeEvents(), ElementsAreArray(expected));  // the return from the ad is no new session
    EXPECT_EQ(Session()->Counter(), 0);
    EXPECT_EQ(Session()->Session(), sessions);
}

// Two rows use the same "closed_early" play and differ in time: closed after 5 seconds it earns
// nothing, closed after 25 it counts as watched. "rewarded_after_closed" shows that a reward
// arriving after the close still decides the result.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTest,
    ::testing::Values(RewardCase{"Complete", R"({"outcome": "success", "delay": 3})", 1, true},
                      RewardCase{"ClosedAtFiveSeconds", R"({"outcome": "success", "play": "closed_early", "delay": 5})", 1, false},
                      RewardCase{"HeldOpenPastTheInsurance", R"({"outcome": "success", "play": "closed_early", "delay": 25})", 1,
                                 true},
                      RewardCase{"RewardedAfterClosed", R"({"outcome": "success", "play": "rewarded_after_closed", "delay": 3})",
                                 1, true},
                      RewardCase{"DoubleTap", R"({"outcome": "success", "delay": 3})", 2, true}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

struct EndCase {
    const char* name;
    bool rewarded;
    const char* show;
    bool endsEarly;   // before the time-out for a show that never opens
    bool result;      // of a rewarded video
    // The complete list of tracked events in order, so an extra one fails the case too.
    Events events;
};

class ShowEndTest : public AdsFixture, public ::testing::WithParamInterface<EndCase> {};

// Whatever way a show goes wrong, it must end once, clear its flags and release the session;
// otherwise later ads would be refused. Each row is one such way, for either kind of ad.
TEST_P(ShowEndTest, EndsOnceWithItsFlagsClearedAndTheSessionReleased) {
    const EndCase& c = GetParam();
    Start(ShowScenario(c.rewarded, c.show));
    ASSERT_TRUE(WaitUntilLoaded());
    std::vector<std::string> ends;
    // Event and callback write into the same list, which checks their order as well as their
    // number: the event comes first.
    Ads()->OnInterstitial.Add([&] { ends.push_back("OnInterstitial"); });
    Ads()->OnRewardVideo.Add([&](bool earned) { ends.push_back(earned ? "OnRewardVideo true" : "OnRewardVideo false"); });
    bool accepted = c.rewarded
                        ? Ads()->ShowRewardVideo("FreeHint", [&](bool earned) { ends.push_back(earned ? "true" : "false"); })
                        : Ads()->ShowInterstitial("inter_next_game", false, [&] { ends.push_back("callback"); });
    ASSERT_TRUE(accepted);
    // These two requests must leave no trace. Had either been accepted, its event would turn up in
    // the list compared below.
    EXPECT_FALSE(Ads()->ShowInterstitial("inter_next_game", false, {}));  // one full-screen ad at a time
    EXPECT_FALSE(Ads()->ShowRewardVideo("FreeHint", {}));

    // The early rows are settled after at most about two seconds, so by nine they have ended. A
    // show that never opens is still waiting here and ends within the two seconds and six frames
    // that follow.
    RunSeconds(9);
    EXPECT_EQ(ends.empty(), !c.endsEarly) << "a show that never opens ends at its time-out, not before";
    RunSeconds(2);
    RunFrames(6);
    // A rewarded show that fails gives "OnRewardVideo false" and then "false"; an interstitial
    // carries no result and gives "OnInterstitial" and then "callback".
    Events expectedEnds = c.rewarded ? Events{std::string("OnRewardVideo ") + (c.result ? "true" : "false"), c.result ? "true" : "false"}
                                     : Events{"OnInterstitial", "callback"};
    EXPECT_EQ(ends, expectedEnds);
    EXPECT_THAT(TakeEvents(), ElementsAreArray(c.events));
    EXPECT_EQ(Session()->Counter(), 0);
    EXPECT_FALSE(Adapter()->mInterstitialShowing || Adapter()->mRewardedVideoShowing || Ads()->IsFullScreenAdShowing());

    // The next ad shows as usual; the network loads its own videos, and one whose show hung loads no more.
    if (c.rewarded && !c.endsEarly) return;
    // The ad just shown is used up, so another one has to load before a show can be accepted
    // again.
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_TRUE(c.rewarded ? Ads()->ShowRewardVideo("FreeHint", {}) : Ads()->ShowInterstitial("inter_next_game", false, {}));
}

// Rows whose ad never opens expect this event too, so it stands for the accepted request. The
// ..._SHOW events are expected only where the ad opened.
const char* kInterstitialView = "ADS_INTERSTITIAL {location = inter_next_game}";
const char* kRewardView = "ADS_REWARD {location = FreeHint}";

// The two "no_close" rows end differently. The interstitial counts as completed once the app is
// back, while the rewarded video, for which no reward was reported, ends with false and no
// completion event. A duplicate close must add nothing to either list.
INSTANTIATE_TEST_SUITE_P(
    Ends, ShowEndTest,
    ::testing::Values(
        EndCase{"InterstitialClosed", false, R"({"outcome": "success", "delay": 2})", true, false,
                {kInterstitialView, "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_COMPLETE {location = inter_next_game}"}},
        EndCase{"InterstitialClosedTwice", false, R"({"outcome": "success", "play": "duplicate_close", "delay": 2})", true, false,
                {kInterstitialView, "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_COMPLETE {location = inter_next_game}"}},
        EndCase{"InterstitialFailsBeforeOpening", false, R"({"outcome": "failure", "reason": "Expired", "delay": 1})", true,
                false, {kInterstitialView}},
        EndCase{"InterstitialFailsAfterOpening", false, R"({"outcome": "success", "play": "failed_after_opened", "delay": 2})",
                true, false, {kInterstitialView, "ADS_INTERSTITIAL_SHOW"}},
        EndCase{"InterstitialNeverOpens", false, R"({"outcome": "hang"})", false, false, {kInterstitialView}},
        // The ad's screen goes and the app comes back, but "closed" never comes.
        EndCase{"InterstitialNeverSaysClosed", false, R"({"outcome": "success", "play": "no_close", "delay": 2})", true, false,
                {kInterstitialView, "ADS_INTERSTITIAL_SHOW", "ADS_INTERSTITIAL_COMPLETE {location = inter_next_game}"}},
        EndCase{"RewardedClosedTwice", true, R"({"outcome": "success", "play": "duplicate_close", "delay": 2})", true, true,
                {kRewardView, "ADS_REWARD_SHOW", "ADS_REWARD_COMPLETE {location = FreeHint}"}},
        EndCase{"RewardedFailsBeforeOpening", true, R"({"outcome": "failure", "delay": 1})", true, false, {kRewardView}},
        EndCase{"RewardedFailsAfterOpening", true, R"({"outcome": "success", "play": "failed_after_opened", "delay": 2})", true,
                false, {kRewardView, "ADS_REWARD_SHOW"}},
        EndCase{"RewardedNeverOpens", true, R"({"outcome": "hang"})", false, false, {kRewardView}},
        EndCase{"RewardedNeverSaysClosed", true, R"({"outcome": "success", "play": "no_close", "delay": 2})", true, false,
                {kRewardView, "ADS_REWARD_SHOW"}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Watches the load states frame by frame and notes when each one turns to Downloading, which gives
// the request times without a hook in the adapter.
class RequestLoopTest : public AdsFixture {
protected:
    // Times (since now) at which each kind's load was asked for, over seconds of play.
    void RecordRequests(float seconds) {
        double start = Now();
        // Starting from the current states keeps a load that is already under way from being
        // counted as a new request.
        LoadState banner = Adapter()->mBannerLoadState, interstitial = Adapter()->mInterstitialLoadState;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            RunFrames(1);
            // Only the change into Downloading counts, not the frames spent in it. A load asked
            // for and answered within one frame would go unseen, so the scripted loads take a
            // second.
            if (Adapter()->mBannerLoadState == LoadState::Downloading && banner != LoadState::Downloading)
                bannerRequests.push_back(Rounded(Now() - start));
            if (Adapter()->mInterstitialLoadState == LoadState::Downloading && interstitial != LoadState::Downloading)
                interstitialRequests.push_back(Rounded(Now() - start));
            banner = Adapter()->mBannerLoadState;
            interstitial = Adapter()->mInterstitialLoadState;
        }
    }
    // Rounds to tenths, so that a request seen a frame late still compares equal: 5.02 becomes
    // 50.2, then 50, then 5.0.
    static double Rounded(double t) { return std::round(t * 10) / 10; }
    std::vector<double> bannerRequests, interstitialRequests;
};

TEST_F(RequestLoopTest, NothingLoadsBeforeTheNetworkStartsThenBannerAtFiveAndInterstitialAtTenSeconds) {
    // With false the network is left unstarted; MyAppStart::Create does that below.
    Start("{}", false);
    // Longer than both first waits of 5 and 10 seconds, so a loop that did not wait for the
    // network would have asked by now.
    RunSeconds(15);
    EXPECT_FALSE(Ads()->IsInterstitialAvailable() || Ads()->IsRewardAvailable());
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Idle);
    EXPECT_EQ(Adapter()->mInterstitialLoadState, LoadState::Idle);

    // The waits count from this point, not from the boot 15 seconds earlier, as the recorded times
    // show.
    MyAppStart::Create();
    RecordRequests(12);
    EXPECT_EQ(bannerRequests, std::vector<double>{5.0});
    EXPECT_EQ(interstitialRequests, std::vector<double>{10.0});
}

// Each failure comes one second after its request and the next request five seconds after that, so
// both kinds repeat every six seconds: 10, 16, 22, 28 and 5, 11, 17, 23, 29. The next ones would
// fall at 34 and 35, beyond the 30 seconds recorded.
TEST_F(RequestLoopTest, WithNoFillAnInterstitialIsAskedAgainFiveSecondsAfterEachFailureAndABannerEverySix) {
    Start(R"({"ads": {"LoadInterstitial": {"outcome": "failure", "reason": "No Fill", "delay": 1},
                      "LoadBanner": {"outcome": "failure", "reason": "No Fill", "delay": 1}}})");
    RecordRequests(30);
    EXPECT_EQ(interstitialRequests, (std::vector<double>{10.0, 16.0, 22.0, 28.0}));
    EXPECT_EQ(bannerRequests, (std::vector<double>{5.0, 11.0, 17.0, 23.0, 29.0}));
    EXPECT_TRUE(HasLogLine("InterstitialAdLoadFailedEvent No Fill"));
    EXPECT_TRUE(HasLogLine("BannerAdLoadFailedEvent No Fill"));
}

// The banner is asked for at 5 seconds and the interstitial at 10, so their 60 seconds run out at
// 65 and 70. At 64 both must still be loading.
TEST_F(RequestLoopTest, ALoadUnansweredForSixtySecondsIsAFailureAndIsAskedAgain) {
    Start(R"({"ads": {"LoadInterstitial": [{"outcome": "hang"}, {"outcome": "success", "delay": 1}],
                      "LoadBanner": [{"outcome": "hang"}, {"outcome": "success", "delay": 1}]}})");
    RunSeconds(64);
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Downloading);  // asked at 5 s
    EXPECT_EQ(Adapter()->mInterstitialLoadState, LoadState::Downloading);
    // At 84 seconds both have been given up, asked for again five seconds later and answered by
    // the second entry of their script, after one second each.
    RunSeconds(20);
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Loaded);
    EXPECT_TRUE(Ads()->IsInterstitialAvailable());
    EXPECT_TRUE(HasLogLine("InterstitialAdLoadFailedEvent no answer"));
    EXPECT_TRUE(HasLogLine("BannerAdLoadFailedEvent no answer"));
}

}  // namespace
}  // namespace monetisation_tests
