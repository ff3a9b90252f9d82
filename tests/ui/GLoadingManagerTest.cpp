// The loading overlay's states and timers, with its real screen.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/FlowFixture.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"

namespace ui_tests {
namespace {

using State = GLoadingManager::TypeOfState;

// Starts the flow with Home, waits until the loading overlay's own screen has arrived and then
// checks GLoadingManager by stepping time around its limits. Show, Hide and InstantHide change the
// manager's state at once, while the timers advance as time runs. The checks stand shortly before
// and after each limit, so a small change to a duration makes them fail.
class GLoadingManagerTest : public FlowFixture {
protected:
    GLoadingManager* loading() const { return GLoadingManager::Instance(); }
    void SetUp() override {
        FlowFixture::SetUp();
        StartWithHome();
        // The overlay's screen loads on its own after the start; the cast below needs it to be
        // there.
        ASSERT_TRUE(RunUntil([this] { return loading()->VisualLoaded; }));
        visual = static_cast<GLoadingVisual*>(loading()->Visual.Get());
    }
    bool Shown() const { return visual->gameObject()->ActiveSelf(); }
    std::string Status() const { return visual->TextStatus->GetText(); }
    GLoadingVisual* visual = nullptr;
};

TEST_F(GLoadingManagerTest, LoadsItsScreenParked) {
    EXPECT_EQ(visual->GetSceneName(), "Loading");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(loading()->State, State::Hide);
}

TEST_F(GLoadingManagerTest, FailureTextStaysTwoSecondsThenHides) {
    loading()->Show("LOADING");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Status(), "LOADING");
    RunSeconds(1.f);
    // The two seconds count from this call and not from Show, a second earlier: still shown at
    // 1.95, gone at 2.05.
    loading()->Hide("Sign in Failed");
    EXPECT_EQ(Status(), "Sign in Failed");
    RunSeconds(1.95f);
    EXPECT_TRUE(Shown());
    RunSeconds(0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(loading()->State, State::Hide);
}

TEST_F(GLoadingManagerTest, TimesOutAfterFifteenSecondsThenHidesTwoSecondsLater) {
    loading()->Show("LOADING");
    RunSeconds(14.95f);
    EXPECT_EQ(loading()->State, State::Show);
    EXPECT_EQ(Status(), "LOADING");
    // Passes the fifteen-second mark: 14.95 + 0.1 = 15.05.
    RunSeconds(0.1f);
    // A timeout goes through the same Hiding state as a call to Hide, which is why its text stays
    // for two seconds as well.
    EXPECT_EQ(loading()->State, State::Hiding);
    EXPECT_EQ(Status(), "TIME OUT");
    RunSeconds(1.9f);
    EXPECT_TRUE(Shown());
    // About 17.1 seconds since Show, past 15 + 2; the check before it stood at about 16.95.
    RunSeconds(0.15f);
    EXPECT_FALSE(Shown());
}

TEST_F(GLoadingManagerTest, HideWhileHidingKeepsTheFirstStatusAndTimer) {
    loading()->Show("LOADING");
    loading()->Hide("Done");
    RunSeconds(1.f);
    loading()->Hide("Again");
    EXPECT_EQ(Status(), "Done");
    // One second has run since the first Hide, and the timer must fit that.
    EXPECT_LT(loading()->HideTimer, 1.05f);
}

TEST_F(GLoadingManagerTest, InstantHideAndRestart) {
    loading()->Show("LOADING");
    loading()->InstantHide();
    EXPECT_FALSE(Shown());
    loading()->Show("AGAIN");
    EXPECT_TRUE(Shown());
    // Showing again starts the timeout from zero, so the new text gets its full fifteen seconds.
    EXPECT_EQ(loading()->TimeOut, 0.f);
}

}  // namespace
}  // namespace ui_tests

namespace ui_tests {
namespace {

// Before the overlay's screen exists every call changes only the state.
TEST_F(FlowFixture, LoadingCallsBeforeItsScreenLoadedShowNothing) {
    // Uses the plain FlowFixture, since GLoadingManagerTest waits in its SetUp until the overlay's
    // screen is there.
    GLoadingManager* loading = GLoadingManager::Instance();
    // Makes sure the calls below really come before the screen; without this the test could pass
    // for the wrong reason.
    ASSERT_FALSE(loading->VisualLoaded);
    loading->Show("LOADING");
    EXPECT_EQ(loading->State, GLoadingManager::TypeOfState::Show);
    loading->Hide("x");
    // The state moves on without a screen to write the text to, so both calls must get by without
    // one.
    EXPECT_EQ(loading->State, GLoadingManager::TypeOfState::Hiding);
}

}  // namespace
}  // namespace ui_tests
