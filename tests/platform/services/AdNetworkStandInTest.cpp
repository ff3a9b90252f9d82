#include "platform/services/AdNetworkStandIn.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/services/ServicesFixture.h"

namespace services_tests {
namespace {

using ::testing::ElementsAreArray;
using Journal = std::vector<std::string>;

// Writes the app's pauses and resumes into the journal beside the network's callbacks.
class PauseProbe : public engine::Behaviour {
public:
    // Must be set before the app first pauses, since calling an empty std::function throws.
    std::function<void(const std::string&)> note;
    void OnApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
};

class AdNetworkStandInTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Taps below are in pixels of this size with y counted from the bottom: (270, 30) is low
        // in the middle, (490, 910) is near the upper right corner.
        engine::Screen::SetSize(540, 960);
    }
    engine::AdNetworkStandIn& Sdk() { return static_cast<engine::AdNetworkStandIn&>(engine::Services::AdNetwork()); }

    // The network started with every callback written to the journal, and the app's pauses.
    void Start(bool interactive = false) {
        if (interactive) {
            std::string error;
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(engine::Services::Configure({"", "", true}, &error)) << error;
        }
        // Listening starts before Init, so nothing the network says while starting is missed.
        ListenToAll();
        Sdk().Init("test-key");
    }
    void ListenToAll() {
        // Interstitials and rewarded videos share words such as "opened" and "closed", so the
        // journal does not tell the two kinds apart; a test knows from what it showed.
        engine::AdNetworkCallbacks& on = Sdk().Callbacks();
        Listen(on.rewardedVideoOpened, "opened");
        Listen(on.rewardedVideoClosed, "closed");
        // Callbacks with an argument need their own lambda to put it into the entry. They bypass
        // Listen, so the check of the thread does not cover them.
        on.rewardedVideoAvailabilityChanged.Add([this](bool a) { Note(a ? "available" : "unavailable"); });
        Listen(on.rewardedVideoRewarded, "rewarded");
        Listen(on.rewardedVideoClicked, "clicked");
        on.rewardedVideoShowFailed.Add([this](const std::string& e) { Note("show_failed:" + e); });
        Listen(on.rewardedVideoStarted, "started");
        Listen(on.rewardedVideoEnded, "ended");
        Listen(on.interstitialReady, "ready");
        on.interstitialLoadFailed.Add([this](const std::string& e) { Note("load_failed:" + e); });
        Listen(on.interstitialOpened, "opened");
        Listen(on.interstitialShowSucceeded, "show_succeeded");
        Listen(on.interstitialClicked, "clicked");
        Listen(on.interstitialClosed, "closed");
        on.interstitialShowFailed.Add([this](const std::string& e) { Note("show_failed:" + e); });
        Listen(on.bannerLoaded, "banner_loaded");
        on.bannerLoadFailed.Add([this](const std::string& e) { Note("banner_failed:" + e); });
        Listen(on.bannerClicked, "banner_clicked");
        Listen(on.bannerLeftApplication, "banner_left");
        auto* probe = engine::GameObject::Create("PauseProbe")->AddComponent<PauseProbe>();
        probe->note = [this](const std::string& what) { Note(what); };
        Sdk().SetClientSideCallbacks(true);
    }
    template <class C>
    void Listen(C& callback, std::string name) {
        // The name is captured by value because the listener lives on after this call returns.
        callback.Add([this, name] {
            // Once a callback arrives on another thread than the dispatcher's worker, this stays
            // false for the rest of the test.
            onWorker_ = onWorker_ && std::this_thread::get_id() == engine::Services::Dispatcher().WorkerId();
            Note(name);
        });
    }
    void Note(const std::string& what) {
        // Callbacks arrive on the worker while the test takes the journal on its own thread, so
        // both go through the lock.
        std::lock_guard lock(mutex_);
        journal_.push_back(what);
    }
    Journal TakeJournal() {
        std::lock_guard lock(mutex_);
        // Takes the entries and leaves an empty journal in one step under the lock, so no entry is
        // lost or seen twice.
        return std::exchange(journal_, {});
    }
    // Both kinds loaded, the journal cleared.
    void Loaded() {
        // Only the interstitial is asked for; the network loads rewarded videos by itself after
        // Init.
        Sdk().LoadInterstitial();
        RunSeconds(2.1f);
        ASSERT_TRUE(Sdk().IsInterstitialReady());
        ASSERT_TRUE(Sdk().IsRewardedVideoAvailable());
        // Drops the entries about loading, so that a test's journal starts with the show.
        TakeJournal();
    }

    engine::ScriptedInput input;
    // Starts true, so it also holds when no callback came at all, as when a show hangs.
    bool onWorker_ = true;

private:
    std::mutex mutex_;
    Journal journal_;
};

struct ShowCase {
    const char* name;
    // Chooses both the call named in the scenario and the method the test uses.
    bool rewarded;
    const char* outcome;  // the show call's outcome in the scenario
    Journal expected;
};

class AdShowPlayTest : public AdNetworkStandInTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowPlayTest, TellsItsCallbacksInOrderWithTheAppPausedWhileTheAdIsOpen) {
    const ShowCase& c = GetParam();
    std::string call = c.rewarded ? "ShowRewardedVideo" : "ShowInterstitial";
    // For the hanging interstitial this gives {"ads": {"ShowInterstitial": {"outcome": "hang"}}}.
    // It has to be in place before the network starts.
    Script(std::string(R"({"ads": {")") + call + "\": " + c.outcome + "}}");
    Start();
    Loaded();
    if (c.rewarded) Sdk().ShowRewardedVideo();
    else Sdk().ShowInterstitial();
    // Far longer than the longest scripted delay of 3 seconds, so a missing "closed" means that it
    // never came and not that the test stopped too soon.
    RunSeconds(10);
    EXPECT_THAT(TakeJournal(), ElementsAreArray(c.expected));
    EXPECT_TRUE(onWorker_);
    EXPECT_FALSE(Sdk().FullScreenAdOnScreen());
}

// A shown video is used up, so the rewarded plays begin with "unavailable" and end with
// "available" once the next one has loaded. The app resumes even when the ad never reports
// closing. The last argument makes each name part of the test's name, where gtest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Plays, AdShowPlayTest,
    ::testing::Values(
        ShowCase{"InterstitialNormal", false, R"({"outcome": "success", "delay": 2})",
                 {"opened", "show_succeeded", "pause", "closed", "resume"}},
        ShowCase{"InterstitialClick", false, R"({"outcome": "success", "play": "click", "delay": 2})",
                 {"opened", "show_succeeded", "pause", "clicked", "closed", "resume"}},
        ShowCase{"InterstitialDuplicateClose", false, R"({"outcome": "success", "play": "duplicate_close", "delay": 2})",
                 {"opened", "show_succeeded", "pause", "closed", "closed", "resume"}},
        ShowCase{"InterstitialFailsBeforeOpening", false, R"({"outcome": "failure", "reason": "Expired", "delay": 1})",
                 {"show_failed:Expired"}},
        ShowCase{"InterstitialFailsAfterOpening", false, R"({"outcome": "success", "play": "failed_after_opened", "delay": 2})",
                 {"opened", "show_succeeded", "pause", "show_failed:Show failed after it opened", "resume"}},
        ShowCase{"InterstitialNeverCloses", false, R"({"outcome": "success", "play": "no_close", "delay": 2})",
                 {"opened", "show_succeeded", "pause", "resume"}},
        ShowCase{"InterstitialHangs", false, R"({"outcome": "hang"})", {}},
        ShowCase{"RewardedNormal", true, R"({"outcome": "success", "delay": 3})",
                 {"unavailable", "opened", "started", "pause", "rewarded", "ended", "closed", "resume", "available"}},
        ShowCase{"RewardedClosedEarly", true, R"({"outcome": "success", "play": "closed_early", "delay": 3})",
                 {"unavailable", "opened", "started", "pause", "ended", "closed", "resume", "available"}},
        ShowCase{"RewardedAfterClosed", true, R"({"outcome": "success", "play": "rewarded_after_closed", "delay": 3})",
                 {"unavailable", "opened", "started", "pause", "ended", "closed", "resume", "rewarded", "available"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AdNetworkStandInTest, LoadsAnswerAsScriptedAndTheNetworkRetriesItsOwnVideos) {
    // A list is used up one answer per call, so the first load of each kind fails and the second
    // succeeds.
    Script(R"({"ads": {"LoadInterstitial": [{"outcome": "failure", "reason": "No Fill"}, {"outcome": "success"}],
                       "LoadRewardedVideo": [{"outcome": "failure", "delay": 1}, {"outcome": "success", "delay": 1}]}})");
    // Listens without Start, because the first load has to come before Init.
    ListenToAll();
    Sdk().LoadInterstitial();  // before Init
    RunFrames(2);
    // This refusal uses up no scripted answer: the next load still gets "No Fill".
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"load_failed:Not initialised"}));
    Sdk().Init("test-key");

    Sdk().LoadInterstitial();
    RunSeconds(1.6f);
    Sdk().LoadInterstitial();
    RunSeconds(1.6f);
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"load_failed:No Fill", "ready"}));
    EXPECT_TRUE(Sdk().IsInterstitialReady());

    // The video failed at 1 s; the network tries again 5 s later and it loads 1 s after that.
    RunSeconds(6.7f - 3.2f);
    // The two waits of 1.6 seconds made 3.2, so this is 6.7 seconds after Init. The video is due
    // at 1 + 5 + 1 = 7, and the next half second passes that.
    EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
    RunSeconds(0.5f);
    EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"available"}));

    // A shown ad is used up; a second show while it runs is refused.
    Sdk().ShowInterstitial();
    Sdk().ShowInterstitial();
    RunFrames(1);
    EXPECT_FALSE(Sdk().IsInterstitialReady());
    // Only the refusal is heard within this one frame; the first show has not reported its opening
    // yet.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"show_failed:No ads to show"}));
}

TEST_F(AdNetworkStandInTest, ALoadedBannerIsAStripAtTheEdgeUntilHiddenOrDestroyed) {
    Script(R"({"ads": {"LoadBanner": {"outcome": "success", "delay": 0.5}}})");
    Start();
    Sdk().LoadBanner(engine::BannerSize::Smart, engine::BannerPlacement::Bottom);
    RunSeconds(0.6f);
    EXPECT_TRUE(Sdk().BannerOnScreen());  // a loaded banner shows itself
    // Lands on the strip at the bottom edge. One tap gives both the click and the leaving of the
    // app.
    input.Tap({270, 30});
    RunFrames(4);
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"banner_loaded", "banner_clicked", "banner_left"}));
    Sdk().HideBanner();
    RunFrames(1);
    EXPECT_FALSE(Sdk().BannerOnScreen());
    // Hiding keeps the banner loaded, so it comes back without another load.
    Sdk().DisplayBanner();
    RunFrames(1);
    EXPECT_TRUE(Sdk().BannerOnScreen());

    Sdk().DestroyBanner();
    Sdk().LoadBanner(engine::BannerSize::Smart, engine::BannerPlacement::Top);
    Sdk().DestroyBanner();  // the load's answer comes for a banner that is gone
    RunSeconds(1);
    EXPECT_FALSE(Sdk().BannerOnScreen());
    // Hiding, showing and destroying are silent, and the dropped load must not report
    // "banner_loaded" even though its scripted answer is a success.
    EXPECT_THAT(TakeJournal(), ElementsAreArray(Journal{}));
}

// In a window a person plays the ads the scenario leaves alone.
TEST_F(AdNetworkStandInTest, APersonClosesTheAdAndIsPaidOnlyAfterTheCountdown) {
    const engine::Vector2 close{490, 910}, ad{270, 480};
    // No scenario is set, so both kinds of ad wait for taps.
    Start(true);
    Loaded();
    Sdk().ShowInterstitial();
    RunSeconds(1);
    EXPECT_TRUE(Sdk().FullScreenAdOnScreen());
    input.Tap(close);  // the close control waits for the countdown: the tap lands on the ad
    RunSeconds(0.2f);
    EXPECT_TRUE(Sdk().FullScreenAdOnScreen());
    double due = Sdk().SecondsUntilDue();  // the countdown's next second
    EXPECT_GT(due, 0);
    EXPECT_LT(due, 1);
    RunSeconds(engine::AdNetworkStandIn::kPersonSkipSeconds);
    // With the countdown over nothing more is due by itself, and the ad stays until somebody taps.
    EXPECT_GE(Sdk().SecondsUntilDue(), engine::Engine::kNever);
    input.Tap(close);
    RunSeconds(0.2f);
    EXPECT_FALSE(Sdk().FullScreenAdOnScreen());
    // The "clicked" comes from the first tap, made while the close control was still waiting.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"opened", "show_succeeded", "pause", "clicked", "closed", "resume"}));

    Sdk().ShowRewardedVideo();
    RunSeconds(3);
    input.Tap(close);  // closed early: no reward
    // Gives the network time to load the next video, which the second half of the test needs.
    RunSeconds(3);
    ASSERT_TRUE(Sdk().IsRewardedVideoAvailable());
    Sdk().ShowRewardedVideo();
    // Half a second past the countdown, so the reward is earned before either tap.
    RunSeconds(engine::AdNetworkStandIn::kPersonRewardSeconds + 0.5f);
    input.Tap(ad);
    RunFrames(3);
    input.Tap(close);
    RunSeconds(0.5f);
    // The first video has no "rewarded" between "pause" and "ended"; the second has it ahead of
    // the click. The journal ends without a last "available" because only half a second follows
    // the closing tap.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"unavailable", "opened", "started", "pause", "ended", "closed", "resume",
                                                 "available", "unavailable", "opened", "started", "pause", "rewarded",
                                                 "clicked", "ended", "closed", "resume"}));
}

}  // namespace
}  // namespace services_tests
