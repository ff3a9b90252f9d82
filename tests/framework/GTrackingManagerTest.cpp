#include "framework/GTrackingManager.h"

#include <gmock/gmock.h>

#include "framework/FrameworkFixture.h"
#include "framework/GBuildSettings.h"
#include "framework/Recorder.h"
#include "framework/GUtility.h"
#include "platform/Engine.h"

namespace framework_tests {
namespace {

using ::testing::ElementsAre;

class Adapter : public IAnalytic {
public:
    Adapter(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    bool InitSuccess() const override { return false; }
    void SetInitSuccess(bool) override {}
    void Init() override { journal_.push_back(name_ + ".Init"); }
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
    static inline Adapter* general = nullptr;
    static inline Adapter* limited = nullptr;

protected:
    void OnAwake() override {
        GTrackingManager::Instance()->Analytics.push_back(general);
        GTrackingManager::Instance()->LimitedAnalytics.push_back(limited);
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
    Journal journal_;
    Adapter general_{journal_, "general"};
    Adapter limited_{journal_, "limited"};
};

TEST_F(GTrackingManagerTest, AdaptersStartAtPreStartAndHearPausesGeneralFirst) {
    Boot<TrackingMain>();
    EXPECT_THAT(journal_, ElementsAre("general.Init", "limited.Init", "general session_increase {}"));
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
    Tracking()->TrackLimitedEvent("zv_ad_view", {{"zv_adrev_ad_type", std::string("Banner")}});
    EXPECT_THAT(journal_, ElementsAre("general completeLevel {name = Forest, levelIndex = 3}", "general homeFromGame {}",
                                      "general REMOTE_CONFIG_FAIL {reason = timeout}",
                                      "limited zv_ad_view {zv_adrev_ad_type = Banner}"));
}

TEST_F(GTrackingManagerTest, OnADeveloperDeviceEveryEventIsLoggedBeforeAndAfter) {
    SetDeveloperDevices({GUtility::GetUDID()});
    Boot<TrackingMain>();
    Tracking()->TrackEvent("useHint", {{"coins", int64_t{12}}, {"ratio", 0.5f}});
    EXPECT_TRUE(HasLine("GTrackingManager - TrackEvent Start\n\teventName:useHint\n\tcoins = 12, ratio = 0.5"));
    EXPECT_TRUE(HasLine("GTrackingManager - TrackEvent End\n\tparameters:coins = 12, ratio = 0.5"));
}

}  // namespace
}  // namespace framework_tests
