/*
 * Steps a timer by hand and checks its elapsed time, its fraction and its two finish flags. The
 * step sizes are exact binary fractions, so the boundary checks don't depend on rounding.
 */
#include "framework/GTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(GTimerTest, FinishesOnlyWhenTimeIsStrictlyPastTheDurationAndThenHolds) {
    GTimer timer(1.f);
    timer.Update(0.5f);
    timer.Update(0.5f);  // exactly 1: not yet
    EXPECT_FALSE(timer.IsFinish());
    EXPECT_FLOAT_EQ(timer.Percent(), 1.f);
    // The sum would be 1.25, past the duration of 1, so the timer finishes and its time is held at
    // 1.
    timer.Update(0.25f);
    EXPECT_TRUE(timer.IsFinish());
    EXPECT_TRUE(timer.JustFinish());
    EXPECT_FLOAT_EQ(timer.Time(), 1.f);
    timer.Update(0.25f);  // the next update clears JustFinish and adds nothing
    EXPECT_TRUE(timer.IsFinish());
    EXPECT_FALSE(timer.JustFinish());
    EXPECT_FLOAT_EQ(timer.Time(), 1.f);
}

TEST(GTimerTest, ResetStartsOverAndFinishJumpsToTheEndWithoutJustFinish) {
    GTimer timer(2.f);
    // Runs past the end first, so that Reset has both finish flags to clear.
    timer.Update(3.f);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.Time(), 0.f);
    EXPECT_FALSE(timer.IsFinish());
    EXPECT_FALSE(timer.JustFinish());
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(timer.Percent(), 0.25f);
    timer.Finish();
    EXPECT_FLOAT_EQ(timer.Time(), 2.f);
    EXPECT_TRUE(timer.IsFinish());
    EXPECT_FALSE(timer.JustFinish());
}

}  // namespace
