// The frame clock: fixed step, time scale and the cap on long frames.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TimeTest : public testing_support::EngineFixture {};

// Three frames of very different real length, even zero, must each advance the clock by exactly
// one kStep.
TEST_F(TimeTest, FixedStepIgnoresTheRealFrameLength) {
    for (float real : {0.f, 0.001f, 0.5f}) Engine::Frame(real);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep);
    EXPECT_NEAR(Time::GameTime(), 3 * kStep, 1e-6);
}

TEST_F(TimeTest, RealFrameLengthIsCutToAThirdOfASecondAndNeverNegative) {
    // A step of zero turns the fixed step off, so the real lengths passed to Frame count.
    Time::SetFixedStep(0);
    struct Case {
        float real, expected;
    } cases[] = {{0.02f, 0.02f}, {1.f / 3.f, 1.f / 3.f}, {5.f, 1.f / 3.f}, {-1.f, 0.f}};
    for (auto c : cases) {
        Engine::Frame(c.real);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.expected) << c.real;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expected) << c.real;
    }
}

// The slept part, at most the whole frame, counts in full, and only the remainder is cut to a
// third of a second. For 2 s with 1 s idle that gives 1 + 1/3. Idle time of 3 s in a 0.5 s frame
// cannot stretch it beyond 0.5.
TEST_F(TimeTest, TimeSleptOnPurposeCountsInFullButTheRestIsStillCut) {
    Time::SetFixedStep(0);
    struct Case {
        float real, idle, expected;
    } cases[] = {{2.f, 1.99f, 2.f}, {2.f, 1.f, 1.f + 1.f / 3.f}, {0.5f, 3.f, 0.5f}, {600.f, 600.f, 600.f}};
    for (auto c : cases) {
        Engine::Frame(c.real, c.idle);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.expected, 1e-4) << c.real << " " << c.idle;
    }
    Time::SetFixedStep(kStep);
    Engine::Frame(2.f, 2.f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep) << "a fixed step stays the step";
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    RunFrames(2);
    double gameBefore = Time::GameTime(), realBefore = Time::UnscaledTime();
    Time::SetTimeScale(0);
    RunFrames(30);
    EXPECT_EQ(Time::DeltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), kStep);
    // Compared exactly: thirty frames at scale zero must add nothing at all, not even rounding
    // error.
    EXPECT_EQ(Time::GameTime(), gameBefore);
    EXPECT_NEAR(Time::UnscaledTime() - realBefore, 30 * kStep, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), Time::UnscaledTime(), 1e-9);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Time::SetTimeScale(0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep / 2);
}

}  // namespace
