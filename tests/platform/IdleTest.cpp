// What the engine says about the next frame a resting window loop must run: at once while
// anything moves or waits for frames, at the due time of a delayed call or a timed wait,
// never while nothing at all is pending.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Overrides none of the lifecycle calls, so a started host asks for no frames and the due time
// depends on what a test adds.
class Host : public Behaviour {};

Sequence IEWaitSeconds(float s) { co_await WaitForSeconds(s); }
Sequence IEWaitRealtime(float s) { co_await WaitForSecondsRealtime(s); }
Sequence IEEveryFrame() {
    for (;;) co_await NextFrame();
}

// The double stands for work outside the engine. Its due time begins at kNever, so registering it
// asks for nothing until a test sets the field.
class DueSource : public IWakeSource {
public:
    double due = Engine::kNever;
    double SecondsUntilDue() const override { return due; }
};

class IdleTest : public testing_support::EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
        RunFrames(2);  // the host has started; nothing is pending
    }
};

TEST_F(IdleTest, NothingPendingMeansNothingIsDue) { EXPECT_GE(Engine::SecondsUntilDue(), Engine::kNever); }

TEST_F(IdleTest, EachKindOfPendingWorkSetsWhenTheNextFrameIsDue) {
    struct Case {
        const char* what;
        std::function<void()> start;
        double due;  // real seconds from now
    };
    // The lambdas that use host capture the fixture, not the pointer's value, so each reads the
    // host made by the latest SetUp and not one lost in a Reset.
    const Case cases[] = {
        {"a running tween", [&] { DOLocalMoveX(host->transform(), 3, 0.5f); }, 0},
        {"a delayed call", [] { Tweens::DelayedCall(2.f, [] {}); }, 2},
        {"a tween with a delay", [&] { DOLocalMoveX(host->transform(), 3, 0.5f).SetDelay(1.5f); }, 1.5},
        {"a sequence waiting for frames", [&] { host->StartCoroutine(IEEveryFrame()); }, 0},
        {"a sequence waiting 3 s of game time", [&] { host->StartCoroutine(IEWaitSeconds(3)); }, 3},
        {"a sequence waiting 4 s of real time", [&] { host->StartCoroutine(IEWaitRealtime(4)); }, 4},
        {"a queued input event", [] { Input::PushEvent(InputEvent::KeyDown(KeyCode::A)); }, 0},
        {"an object about to start", [] { GameObject::Create("New")->AddComponent<Host>(); }, 0},
        {"a wake from another thread", [] { Engine::Wake(); }, 0},
    };
    for (const Case& c : cases) {
        // Without a fresh engine, the tween of the first case would still want a frame at once and
        // hide the 2 s of the next. SetUp then makes a new host and runs its start frames.
        Engine::Reset();
        SetUp();
        c.start();
        EXPECT_NEAR(Engine::SecondsUntilDue(), c.due, 0.02) << c.what;
    }
}

TEST_F(IdleTest, GameTimeWaitsStretchWithTheTimeScaleAndStopAtZero) {
    // 3 s of game time at scale 0.5 take 3 / 0.5 = 6 real seconds. At scale 0 the wait can't
    // elapse, so it counts as never due, not as a division by zero.
    host->StartCoroutine(IEWaitSeconds(3));
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(Engine::SecondsUntilDue(), 6, 0.02);
    Time::SetTimeScale(0);
    EXPECT_GE(Engine::SecondsUntilDue(), Engine::kNever);
}

TEST_F(IdleTest, InputKeepsFramesComingForTheFrameOfItsEventsAndWhileAFingerIsDown) {
    Input::PushEvent(InputEvent::TouchDown(1, {10, 10}));
    RunFrames(1);
    EXPECT_EQ(Engine::SecondsUntilDue(), 0) << "the finger is down";
    // The release is only queued here; the frame after it takes it in and still reports 0, so one
    // more frame follows in which game code sees the touch gone.
    Input::PushEvent(InputEvent::TouchUp(1, {10, 10}));
    RunFrames(1);
    EXPECT_EQ(Engine::SecondsUntilDue(), 0) << "the release came this frame";
    RunFrames(2);
    EXPECT_GE(Engine::SecondsUntilDue(), Engine::kNever);
}

TEST_F(IdleTest, AWakeSourceIsAskedUntilItLeaves) {
    DueSource source;
    source.due = 0.75;
    // The engine gets a pointer to a local, so the source has to be removed before the test
    // returns.
    Engine::AddWakeSource(&source);
    EXPECT_DOUBLE_EQ(Engine::SecondsUntilDue(), 0.75);
    Engine::RemoveWakeSource(&source);
    EXPECT_GE(Engine::SecondsUntilDue(), Engine::kNever);
}

TEST_F(IdleTest, AWakeLastsUntilTheNextFrame) {
    Engine::Wake();
    EXPECT_EQ(Engine::SecondsUntilDue(), 0);
    // One frame uses up the wake. If it stayed set, a resting window would never stop drawing.
    RunFrames(1);
    EXPECT_GE(Engine::SecondsUntilDue(), Engine::kNever);
}

}  // namespace
