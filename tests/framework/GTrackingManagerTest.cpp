/*
 * Checks which analytics adapters hear which event, in what order and with what parameter text.
 * Each adapter writes into one shared journal, so the order across the general and limited
 * channels is visible. The test mains hand their adapters to the tracking manager while the game
 * boots, and the tests then call the manager and compare the journal. Impression counters live in
 * the preferences, which lets the milestone tests preset them.
 */
#include "framework/GTrackingManager.h"

#include <gmock/gmock.h>

#include "framework/FrameworkFixture.h"
#include "framework/GBuildSettings.h"
#include "framework/Recorder.h"
#include "framework/GUtility.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"

namespace framework_tests {
namespace {

using ::testing::ElementsAre;

// Writes each call as one line under its own name. InitSuccess stays false, yet the tests expect
// events to arrive, so delivery doesn't wait for that answer.
class Adapter : public IAnalytic {
public:
    Adapter(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    bool InitSuccess() const override { return false; }
    void SetInitSuccess(bool) override {}
    void Init() override { journal_.push_back(name_ + ".Init"); }
    // This overload writes no braces. The tests expect "homeFromGame {}" for an event without
    // parameters, which shows that the manager sends even those through the overload below.
    void TrackEvent(const std::string& eventName) override { journal_.push_back(name_ + " " + eventName); }
    void TrackEvent(const std::string& eventName, const GTrackingParameters& p) override {
        journal_.push_back(name_ + " " + eventName + " {" + GTrackingManager::ParameterText(p) + "}");
    }
    void ApplicationOnPause(bool paused) override { journal_.push_back(name_ + (paused ? ".Pause" : ".Resume")); }

private:
    Journal& journal_;
    std::string name_;
};

class TrackingMain : public GMain {
public:
    // Boot creates the main by its type alone, so the adapters reach it through statics, which
    // must be set before Boot.
    static inline Adapter* general = nullptr;
    static inline Adapter* limited = nullptr;

protected:
    void OnAwake() override {
        // The lists hold plain pointers here; the adapters stay owned by the fixture. Adding them
        // at Awake is early enough for the PreStart phase to call their Init.
        GTrackingManager::Instance()->Analytics.push_back(general);
        GTrackingManager::Instance()->LimitedAnalytics.push_back(limited);
    }
};

// Lets the tracking make its own adapter, as the game's bootstrap does.
class MadeMain : public GMain {
public:
    static inline Journal* journal = nullptr;

protected:
    void InitializeTracking() override {
        // The journal pointer is read when the factory runs during boot, so a test has to set it
        // before calling Boot.
        AddService<GTrackingManager>([] { return std::make_unique<Adapter>(*journal, "made"); });
    }
};

class GTrackingManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        TrackingMain::general = &general_;
        TrackingMain::limited = &limited_;
    }
    GTrackingManager* Tracking() { return GTrackingManager::Instance(); }
    // Declared before the adapters because both keep a reference to it: members are built in this
    // order and destroyed in reverse.
    Journal journal_;
    Adapter general_{journal_, "general"};
    Adapter limited_{journal_, "limited"};
};

TEST_F(GTrackingManagerTest, AdaptersStartAtPreStartAndHearPausesGeneralFirst) {
    Boot<TrackingMain>();
    EXPECT_THAT(journal_, ElementsAre("general.Init", "limited.Init", "general session_increase {}"));
    // One frame has to pass first, since the update manager doesn't forward a pause that comes
    // before its first frame.
    RunFrames(1);
    journal_.clear();
    engine::Engine::SendApplicationPause(true);
    EXPECT_THAT(journal_, ElementsAre("general.Pause", "limited.Pause"));
}

TEST_F(GTrackingManagerTest, GeneralAndLimitedEventsReachOnlyTheirOwnAdapters) {
    Boot<TrackingMain>();
    journal_.clear();
    Tracking()->TrackEvent("completeLevel", {{"name", std::string("Forest")}, {"levelIndex", int32_t{3}}});
    Tracking()->TrackEvent("homeFromGame");
    Tracking()->TrackEvent("REMOTE_CONFIG_FAIL", "reason", "timeout");
    // The limited event shows up once, under "limited" only, and the three general events above
    // leave no limited line.
    Tracking()->TrackLimitedEvent("zv_ad_view", {{"zv_adrev_ad_type", std::string("Banner")}});
    EXPECT_THAT(journal_, ElementsAre("general completeLevel {name = Forest, levelIndex = 3}", "general homeFromGame {}",
                                      "general REMOTE_CONFIG_FAIL {reason = timeout}",
                                      "limited zv_ad_view {zv_adrev_ad_type = Banner}"));
}

TEST_F(GTrackingManagerTest, OnADeveloperDeviceEveryEventIsLoggedBeforeAndAfter) {
    // The device list is filled before Boot with this machine's own identifier, which makes the
    // running device a developer device.
    SetDeveloperDevices({GUtility::GetUDID()});
    Boot<TrackingMain>();
    Tracking()->TrackEvent("useHint", {{"coins", int64_t{12}}, {"ratio", 0.5f}});
    EXPECT_TRUE(HasLine("GTrackingManager - TrackEvent Start\n\teventName:useHint\n\tcoins = 12, ratio = 0.5"));
    EXPECT_TRUE(HasLine("GTrackingManager - TrackEvent End\n\tparameters:coins = 12, ratio = 0.5"));
}

TEST_F(GTrackingManagerTest, AdViewsClicksAndCompletionsNameTheirTypeOnBothChannels) {
    Boot<TrackingMain>();
    journal_.clear();
    Tracking()->TrackAdsView(AdsType::Interstitial, {{"location", std::string("inter_next_game")}});
    Tracking()->TrackAdsView(AdsType::RewardedVideo, {{"location", std::string("free_hint")}});
    Tracking()->TrackAdsClick(AdsType::Banner);
    Tracking()->TrackAdsComplete(AdsType::RewardedVideo, "free_hint");
    // Only the general channel carries the location, while the limited one gets just the ad type.
    // A completion uses the names ad_complete and ad_type there, without the prefix that views and
    // clicks have.
    EXPECT_THAT(journal_, ElementsAre("general ADS_INTERSTITIAL {location = inter_next_game}",
                                      "limited zv_ad_view {zv_adrev_ad_type = Interstitial}",
                                      "general ADS_REWARD {location = free_hint}",
                                      "limited zv_ad_view {zv_adrev_ad_type = RewardedVideo}",
                                      "general ADS_BANNER_CLICK {}", "limited zv_ad_click {zv_adrev_ad_type = Banner}",
                                      "general ADS_REWARD_COMPLETE {location = free_hint}",
                                      "limited ad_complete {ad_type = RewardedVideo}"));
}

TEST_F(GTrackingManagerTest, TheFifthInterstitialOfAFreshInstallReachesBothMilestones) {
    Boot<TrackingMain>();
    for (int i = 0; i < 4; ++i) Tracking()->TrackAdsShow(AdsType::Interstitial);
    journal_.clear();
    Tracking()->TrackAdsShow(AdsType::Interstitial);
    // The fifth show brings both the total and the interstitial count to 5, so two milestones
    // follow the impression, each sent to the general channel first and then to the limited one.
    EXPECT_THAT(journal_, ElementsAre("general ADS_INTERSTITIAL_SHOW {}", "limited zv_ad_view {zv_adrev_ad_type = Interstitial}",
                                      "general ad_view_5 {}", "limited ad_views_5 {}", "general ad_views_inters_5 {}",
                                      "limited ad_views_inters_5 {}"));
    EXPECT_EQ(engine::Preferences::GetInt("InterAdView"), 5);
    EXPECT_EQ(engine::Preferences::GetInt("RewardAdView"), 0);
}

TEST_F(GTrackingManagerTest, MilestonesFollowTheCountersAndBannersRepeatTheTotalOne) {
    struct Case {
        int inter, reward;
        AdsType shown;
        std::vector<std::string> milestones;  // the general events after the impression's own
    };
    // Each row gives the counts before the show. In the second row the reward count goes from 1 to
    // 2, and 3 + 2 makes the total 5, while 2 is no milestone of its own. In the fourth, 6
    // interstitials and 4 rewards make 10, and 6 alone gives nothing.
    const Case cases[] = {
        {3, 2, AdsType::Banner, {"ad_view_5"}},  // banners count nothing, so every one repeats it
        {3, 1, AdsType::RewardedVideo, {"ad_view_5"}},
        {0, 4, AdsType::RewardedVideo, {"ad_view_5", "ad_views_reward_5"}},
        {5, 4, AdsType::Interstitial, {"ad_view_10"}},
        {35, 0, AdsType::Interstitial, {}},            // 36: past the lists
        {0, 39, AdsType::RewardedVideo, {"ad_views_reward_40"}},  // the total list stops at 35
    };
    Boot<TrackingMain>();
    for (const Case& c : cases) {
        // Presetting the counters after Boot works only because the manager reads them from the
        // preferences at the time of a show.
        engine::Preferences::SetInt("InterAdView", c.inter);
        engine::Preferences::SetInt("RewardAdView", c.reward);
        journal_.clear();
        Tracking()->TrackAdsShow(c.shown);
        std::vector<std::string> general;
        // Entries 0 and 1 are the impression itself on both channels, so general milestones sit at
        // 2, 4 and so on. The cut drops "general " (8 characters) and " {}" (3): "general
        // ad_view_5 {}" has 20 characters, and 20 - 11 leaves the 9 of "ad_view_5".
        for (size_t i = 2; i < journal_.size(); i += 2) general.push_back(journal_[i].substr(8, journal_[i].size() - 11));
        EXPECT_EQ(general, c.milestones) << c.inter << "/" << c.reward << " " << AdsTypeName(c.shown);
    }
}

TEST_F(GTrackingManagerTest, TheMadeAdapterJoinsAtAwakeAndTheAttributionIdRidesOnGeneralEvents) {
    MadeMain::journal = &journal_;
    Boot<MadeMain>();
    journal_.clear();
    Tracking()->SetTrelvoID("t-1");
    Tracking()->TrackEvent("useShare");
    // A single line shows that the made adapter joined the general list alone. The event was sent
    // without parameters, so the id is the only one in the braces.
    EXPECT_THAT(journal_, ElementsAre("made useShare {trelvo_id = t-1}"));
}

}  // namespace
}  // namespace framework_tests
