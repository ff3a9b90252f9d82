/*
 * Checks how sessions are counted, tracked, announced and saved. The launch counts one session; a
 * return from the background counts another on the third frame after it, unless a block is held by
 * then. Each count goes to the analytics event log and to the listener, whose lists the tests
 * compare. Return() runs no frames itself, so a test chooses how far the delayed count gets.
 */
#include "framework/GSession.h"

#include <gmock/gmock.h>

#include <limits>

#include "framework/FrameworkFixture.h"
#include "framework/GCheat.h"
#include "framework/GBuildSettings.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTrackingManager.h"
#include "framework/GUtility.h"
#include "platform/Engine.h"
#include "platform/SaveFile.h"

namespace framework_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes the place of the analytics subsystem: keeps the names of the events it is given.
class EventLog : public IAnalytic {
public:
    bool InitSuccess() const override { return init; }
    void SetInitSuccess(bool value) override { init = value; }
    void Init() override { init = true; }
    void TrackEvent(const std::string& eventName) override { names.push_back(eventName); }
    // Both overloads fill one list; the parameters are dropped because the tests compare names
    // alone.
    void TrackEvent(const std::string& eventName, const GTrackingParameters&) override { names.push_back(eventName); }
    void ApplicationOnPause(bool) override {}
    bool init = false;
    std::vector<std::string> names;
};

class SessionListener : public ISessionListener {
public:
    void OnSessionChanged(GSessionType type) override { heard.push_back(type); }
    std::vector<GSessionType> heard;
};

// The framework's own services with an event log plugged into tracking and a listener
// added in Initialize, as the splash advertisement does.
class SessionMain : public GMain {
public:
    static inline EventLog* events = nullptr;
    static inline SessionListener* listener = nullptr;

protected:
    // The tracking service is already constructed when this hook runs, and its PreStart, which
    // starts the adapters, is still to come. Plugged in later, the event log would miss its Init.
    void OnAwake() override { GTrackingManager::Instance()->Analytics.push_back(events); }
    void OnInitialize() override { GSession::Instance()->Add(listener); }
};

class GSessionTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        SessionMain::events = &events_;
        SessionMain::listener = &listener_;
    }
    // A negative total writes no file and so gives a true first launch. Zero or more is stored
    // before the boot, because the store reads its file during start-up.
    void Launch(int storedTotal = -1) {
        if (storedTotal >= 0) {
            engine::SaveFile f("SyncData.kvd");
            f.SetInt("Orvellis.Session.Total", storedTotal);
            ASSERT_TRUE(f.Save());
        }
        Boot<SessionMain>();
        RunFrames(1);
    }
    // The app goes to the background and comes back between two frames.
    void Return() {
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
    }
    GSession* Session() { return GSession::Instance(); }

    EventLog events_;
    SessionListener listener_;
};

TEST_F(GSessionTest, FirstLaunchCountsOneSessionTracksItOnceAndTellsListenersOpenGame) {
    Launch();
    EXPECT_EQ(Session()->Session(), 1);
    EXPECT_THAT(events_.names, ElementsAre("session_increase"));
    EXPECT_THAT(listener_.heard, ElementsAre(GSessionType::OpenGame));
    EXPECT_TRUE(events_.init);  // adapters start at tracking's PreStart
}

TEST_F(GSessionTest, TheFifthSessionTracksItsMilestoneAndTheSixthDoesNot) {
    Launch(4);
    // The stored 4 becomes 5 at launch, which adds the milestone event to the usual one.
    EXPECT_THAT(events_.names, ElementsAre("session_increase", "user_play_SS_5"));
    events_.names.clear();
    Return();
    RunFrames(3);
    EXPECT_EQ(Session()->Session(), 6);
    EXPECT_THAT(events_.names, ElementsAre("session_increase"));
    EXPECT_THAT(listener_.heard, ElementsAre(GSessionType::OpenGame, GSessionType::ResumeGame));
}

TEST_F(GSessionTest, AReturnCountsOnTheThirdFrameAfterIt) {
    Launch();
    Return();
    RunFrames(2);
    EXPECT_EQ(Session()->Session(), 1);
    RunFrames(1);
    EXPECT_EQ(Session()->Session(), 2);
}

TEST_F(GSessionTest, ABlockAroundAHandOverMeansItsReturnIsNoNewSession) {
    Launch();
    Session()->Block();
    Return();
    // Two seconds are far more than three frames, so the count would have fallen due while
    // blocked.
    RunSeconds(2);
    Session()->UnBlock();
    // Time after the release shows that the count was dropped and not merely postponed.
    RunSeconds(1);
    EXPECT_EQ(Session()->Session(), 1);
    EXPECT_EQ(Session()->Counter(), 0);
}

TEST_F(GSessionTest, ABlockWithinTheFirstTwoFramesAfterTheReturnStopsItCounting) {
    Launch();
    Return();
    RunFrames(2);
    // Taken after the return but before the third frame, so the block must be looked at when the
    // count falls due and not just when the app comes back.
    Session()->Block();
    RunFrames(5);
    EXPECT_EQ(Session()->Session(), 1);
}

TEST_F(GSessionTest, TheTotalIsSavedWhenTheAppGoesToTheBackground) {
    Launch(10);
    Return();
    engine::SaveFile f("SyncData.kvd");
    f.Load();
    // The launch turned 10 into 11 and the pause saved it. The return itself is not in the total,
    // as no frame has run since.
    EXPECT_EQ(f.GetInt("Orvellis.Session.Total", 0), 11);
}

TEST_F(GSessionTest, AHandEditedTotalAtTheTopOfTheRangeStaysThere) {
    // One more would overflow a signed 32-bit integer, which is undefined behaviour in C++, so the
    // count must stop at the maximum.
    Launch(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Session()->Session(), std::numeric_limits<int32_t>::max());
    Return();
    RunFrames(3);
    EXPECT_EQ(Session()->Session(), std::numeric_limits<int32_t>::max());
}

TEST_F(GSessionTest, AnUnbalancedUnBlockCountsAsUnblockedAndLogsOnDeveloperDevices) {
    // Has to precede the launch, or the information lines checked below would be switched off.
    SetDeveloperDevices({GUtility::GetUDID()});
    Launch();
    Session()->UnBlock();
    EXPECT_TRUE(HasLine("GSession - UnBlock\n\tstatus:negative_counter"));
    Return();
    RunFrames(3);
    // The surplus UnBlock must not stop the next return from counting: 1 from the launch, then 2.
    EXPECT_EQ(Session()->Session(), 2);
    EXPECT_TRUE(HasLine("GSession - IncreaseSession\n\tsession:2, type:ResumeGame"));
}

}  // namespace
}  // namespace framework_tests
