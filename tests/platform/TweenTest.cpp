/*
 * Steps tweens, sequences, paths, punches, delayed calls and awaiting coroutines one fixed frame
 * at a time and checks the values they write, the callbacks they fire and the frame on which both
 * happen. A test starts its animations, advances with RunFrames, then reads the animated float,
 * transform or colour directly. At 1/60 s per frame, a duration turns into a frame count, so half
 * a second ends on frame 30. Time scale and log sink are shared by the whole process, so a test
 * that changes them relies on TearDown to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenSequence.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Anything with the alpha pair, like the renderers and canvas groups.
struct Fader {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

class TweenTest : public testing_support::EngineFixture {
protected:
    // The sinks installed below write into vectors local to a test, so the sink has to go before
    // another test logs anything. A time scale left at 0 would likewise freeze game-time tweens in
    // the next test. Both are put back before the base class tears down the engine.
    void TearDown() override {
        Time::SetTimeScale(1);
        Log::SetSink(nullptr);
        EngineFixture::TearDown();
    }
    // The object is created without a parent, so the path test can read Position() and compare it
    // with the points it passed in.
    Transform* MakeTransform(Vector3 at = {}) {
        Transform* t = GameObject::Create("moved")->transform();
        t->SetLocalPosition(at);
        return t;
    }
    // A float tween of value from its current value to end, linear.
    Tween FloatTween(float& value, float end, float duration) {
        // Getter and setter hold a reference to the caller's float, which must therefore outlive
        // every frame that still steps the tween. Linear easing replaces the default, so the
        // expected value is simply the elapsed share of the duration.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // One second at 1/60 s per frame crosses the boundary on the 60th frame.
    static constexpr int kSecond = 60;
};

// EXPECT_EQ is deliberate: 0.1 and 0.7 have no exact binary form, so start + (end - start) * 1 may
// miss the end by a rounding step. The last step has to deliver the end value itself.
TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
    // The loop covers the enum from 0 up to OutFlash, so an ease added after OutFlash would go
    // untested until this bound moves. Each round runs its tween to the end, which lets value go
    // out of scope safely before the next one.
    for (int i = 0; i <= static_cast<int>(Ease::OutFlash); ++i) {
        float value = 0.1f;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.5f).SetEase(static_cast<Ease>(i));
        RunFrames(kSecond / 2);
        EXPECT_EQ(value, 0.7f) << "ease " << i;
    }
    // The same exact landing is checked for vectors, colours and points, where each component
    // could pick up its own rounding error. An elastic ease overshoots on the way, which makes the
    // final value harder to hit.
    Transform* t = MakeTransform({0.3f, -1.1f, 2});
    DOLocalMove(t, {1.7f, 0.9f, -2.3f}, 0.5f).SetEase(Ease::InOutElastic);
    Color color = Color::Hex(0x336699);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color(0.9f, 0.1f, 0.3f, 0.7f), 0.5f);
    Vector2 point{0.1f, 0.2f};
    Tween::To([&] { return point; }, [&](Vector2 p) { point = p; }, Vector2{-0.3f, 0.7f}, 0.5f);
    RunFrames(kSecond / 2);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1.7f, 0.9f, -2.3f}));
    EXPECT_EQ(color, Color(0.9f, 0.1f, 0.3f, 0.7f));
    EXPECT_EQ(point, (Vector2{-0.3f, 0.7f}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    int updates = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1).OnUpdate([&] { ++updates; });
    RunFrames(kSecond / 2);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)² = 0.75, where a linear tween would show 0.5.
    // OnUpdate runs once per frame, hence 30 calls.
    EXPECT_NEAR(value, 0.75f, 0.01f);
    EXPECT_EQ(updates, kSecond / 2);
}

TEST_F(TweenTest, YoyoLoopsTurnAtExactEndsAndCompleteOnce) {
    Transform* t = MakeTransform();
    std::vector<float> atLoopEnds;
    int completes = 0;
    // The three loops run 0 to 10, 10 to 0 and 0 to 10, ending on frames 60, 120 and 180. An odd
    // number of yoyo loops therefore finishes at the far end. OnStepComplete reads the position
    // itself, which shows that the exact end of a loop is written before the callback runs.
    DOLocalMoveX(t, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete([&] { atLoopEnds.push_back(t->LocalPosition().x); })
        .OnComplete([&] { ++completes; });
    RunFrames(kSecond / 2);
    EXPECT_NEAR(t->LocalPosition().x, 5, 0.01f);
    RunFrames(kSecond);  // half way back
    EXPECT_NEAR(t->LocalPosition().x, 5, 0.01f);
    // This stops at frame 119, one short of the second turn. A frame covers 10 / 60 = 0.17 units,
    // hence the tolerance of 0.2, and the second loop end must not have been reported yet.
    RunFrames(kSecond / 2 - 1);
    EXPECT_NEAR(t->LocalPosition().x, 0, 0.2f);
    EXPECT_EQ(atLoopEnds, (std::vector<float>{10}));
    // Running to frame 239, well past the end at 180, also catches a second OnComplete or a fourth
    // loop.
    RunFrames(2 * kSecond);
    EXPECT_EQ(atLoopEnds, (std::vector<float>{10, 0, 10}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->LocalPosition().x, 10);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartAndEndlessOnesKeepGoing) {
    float restart = 0, endless = 0;
    std::vector<float> restartEnds;
    // The callback has to see 4, the end of the loop, and not the 0 that the next loop jumps back
    // to. After 75 frames the second loop is a quarter done: 4 * 0.25 = 1.
    FloatTween(restart, 4, 1).SetLoops(2).OnStepComplete([&] { restartEnds.push_back(restart); });
    // A loop count of -1 means no end. At 0.1 s per loop this tween turns about every 6 frames and
    // must still be active after 135.
    Tween forever = FloatTween(endless, 1, 0.1f).SetLoops(-1, LoopType::Yoyo);
    RunFrames(kSecond + kSecond / 4);
    EXPECT_NEAR(restart, 1, 0.01f) << "a quarter into the second loop";
    RunFrames(kSecond);
    EXPECT_EQ(restartEnds, (std::vector<float>{4, 4}));
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, RelativeMoveStartsFromWhereTheDelayLeftIt) {
    Transform* t = MakeTransform({5, 5, 0});
    // A relative end is added to the value found when the delay runs out, not to the one at
    // creation. The object is moved to (-1, 0) during the delay, so the move ends at (-1 + 1, 0 +
    // 2) = (0, 2). Reading the start at creation would give (6, 7).
    DOLocalMove(t, {1, 2, 0}, 0.5f).SetRelative().SetDelay(0.5f);
    RunFrames(kSecond / 2 - 1);
    EXPECT_EQ(t->LocalPosition(), (Vector3{5, 5, 0})) << "untouched during the delay";
    t->SetLocalPosition({-1, 0, 0});
    // Delay and move end together on frame 60, and 29 + 32 = 61 frames go past that.
    RunFrames(kSecond / 2 + 2);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 2, 0}));
}

TEST_F(TweenTest, RealtimeTweensRunUnderTimeScaleZero) {
    float real = 0, game = 0;
    FloatTween(real, 1, 1).SetRealtime();
    FloatTween(game, 1, 1);
    // The scale drops to 0 after both tweens have started, so it has to be read on each frame and
    // not stored at creation. The realtime tween still ends on frame 60 exactly, while the other
    // does not move.
    Time::SetTimeScale(0);
    RunFrames(kSecond - 1);
    EXPECT_LT(real, 1);
    RunFrames(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    // Both cases stop a linear tween halfway. A plain kill leaves 0.5 and skips OnComplete, while
    // a completing kill writes 1 and fires it once. OnKill fires once in either case.
    for (Case c : {Case{false, 0.5f, 0}, Case{true, 1, 1}}) {
        float value = 0;
        int completes = 0, kills = 0;
        Tween tween = FloatTween(value, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        RunFrames(kSecond / 2);
        tween.Kill(c.complete);
        EXPECT_NEAR(value, c.value, 0.01f);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tween.IsActive());
        RunFrames(kSecond);
        EXPECT_NEAR(value, c.value, 0.01f) << "stays put afterwards";
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Transform* t = MakeTransform();
    int completes = 0;
    // An endless tween has no final loop, so completing it means the end of the loop in progress.
    // On frame 90 the second loop is heading back from 2 to 0, and the position has to become 0,
    // not 2.
    DOLocalMoveX(t, 2, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    RunFrames(kSecond + kSecond / 2);  // on the way back
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_EQ(t->LocalPosition().x, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetOrIdEndsOnlyThoseTweens) {
    Transform* a = MakeTransform();
    Transform* b = MakeTransform();
    Fader fader;
    DOLocalMoveX(a, 1, 1);
    DOScale(a, 2, 1);
    // Ids may be numbers or strings, and setting one keeps the target that the shortcut assigned.
    // The tweens on b stay out of reach of a kill aimed at a.
    Tween byNumber = DOLocalMoveX(b, 1, 1).SetId(7);
    DOFade(&fader, 0, 1).SetId("popup");
    Tween other = DOScale(b, 3, 1).SetId("other");
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The return value counts the tweens that were ended: the move and the scale, both of which
    // have a as their target.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(byNumber.IsActive());
    EXPECT_EQ(Tweens::KillById("popup", true), 1);
    EXPECT_EQ(fader.alpha, 0) << "completed by id";
    EXPECT_TRUE(other.IsActive());
    // The fade was already completed by its id, so its target has nothing left to kill. No frame
    // has run since the first kill, so ended tweens drop out of the counts at once.
    EXPECT_EQ(Tweens::Kill(&fader), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::CompleteAll(), 1);
    EXPECT_EQ(b->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, CompleteByTargetDuringTheDelayStillLandsOnTheEnd) {
    Fader fader;
    // Three frames into a five-second delay the tween has not written anything. A completing kill
    // must skip the rest of the delay and still write the end value.
    DOFade(&fader, 0.25f, 1).SetDelay(5);
    RunFrames(3);
    EXPECT_EQ(Tweens::Kill(&fader, true), 1);
    EXPECT_EQ(fader.alpha, 0.25f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    GameObject* go = GameObject::Create("doomed");
    int completes = 0;
    // The shortcut is tied to the transform and the hand-made tween to the object through
    // SetTarget, and destroying the object has to end both. After 5 frames value is about 0.08,
    // whereas a tween that had kept running would have reached 1.
    Tween move = DOLocalMove(go->transform(), {3, 0, 0}, 1).OnComplete([&] { ++completes; });
    float value = 0;
    Tween byHand = FloatTween(value, 1, 1).SetTarget(go);
    RunFrames(5);
    Destroy(go);
    RunFrames(2 * kSecond);  // the sanitizer build catches any write to the freed object
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(byHand.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_LT(value, 0.5f);
}

TEST_F(TweenTest, SequenceGoesOnWithoutTheTweenOfADestroyedObject) {
    GameObject* go = GameObject::Create("doomed");
    bool ended = false;
    // The callback sits at one second, behind a move whose object disappears after 5 frames. The
    // lost tween keeps its place on the timeline and must not stop the sequence, so the callback
    // still comes within the 65 frames.
    TweenSequence seq = TweenSequence::Create()
                            .Append(DOLocalMoveX(go->transform(), 5, 1))
                            .AppendCallback([&] { ended = true; });
    RunFrames(5);
    Destroy(go);
    RunFrames(kSecond);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, OldHandlesDoNotReachTheTweenThatReusedTheirSlot) {
    float a = 0, b = 0;
    Tween old = FloatTween(a, 1, 1);
    old.Kill();
    RunFrames(1);  // the slot is free again
    // The new tween is started after a frame has released the slot, so the old handle now points
    // at a slot in use by another tween. Neither its Kill nor its SetLoops may get through. Had
    // the loop count of -1 arrived, fresh would still be active after its second.
    Tween fresh = FloatTween(b, 1, 1);
    old.Kill();
    old.SetLoops(-1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    RunFrames(kSecond);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(fresh.IsActive()) << "the loop setting did not reach it";
}

TEST_F(TweenTest, TweensStartedFromACallbackFirstMoveNextFrame) {
    float first = 0, second = 0;
    Tween next;
    // The callback runs while the tweens are being stepped, so it adds a tween to the collection
    // in the middle of the walk. The new one must wait for the next frame, which is why second is
    // still 0 on frame 30. FloatTween sets no target, so the Kill by address matches nothing.
    FloatTween(first, 1, 0.5f).OnComplete([&] {
        next = FloatTween(second, 1, 0.5f);
        Tweens::Kill(static_cast<const void*>(&first));  // nothing to kill: must not disturb the walk
    });
    RunFrames(kSecond / 2);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second, 0);
    RunFrames(1);
    EXPECT_GT(second, 0);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::pair<std::string, int>> calls;
    // Builds a callback that records its name and the current frame. The name is copied into the
    // callback because the parameter is gone by the time it runs.
    auto mark = [&](std::string what) { return [&calls, what, this] { calls.push_back({what, FrameCount()}); }; };
    // On the timeline a runs from 0 to 1 s and b joins it at 0, so the interval starts at 1 s and
    // the callback lands at 1.5 s. Insert and InsertCallback take absolute times: c runs from 0.25
    // to 0.75 s. Neither lengthens the sequence here, as both end before 1.5 s.
    TweenSequence seq = TweenSequence::Create()
                            .Append(FloatTween(a, 1, 1).OnComplete(mark("a")))
                            .Join(FloatTween(b, 1, 0.5f).OnComplete(mark("b")))
                            .AppendInterval(0.5f)
                            .AppendCallback(mark("callback"))
                            .Insert(0.25f, FloatTween(c, 1, 0.5f).OnComplete(mark("c")))
                            .InsertCallback(0.1f, mark("early"));
    seq.OnComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the children run inside the sequence";
    RunFrames(kSecond / 2);
    EXPECT_NEAR(a, 0.5f, 0.01f);
    EXPECT_EQ(b, 1);
    EXPECT_NEAR(c, 0.5f, 0.01f);
    RunFrames(kSecond);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    // Times become frames at 60 per second: 0.1 s is frame 6 and 0.75 s is frame 45. On frame 90
    // the callback at the end has to run before the sequence reports its own completion.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{
                         {"early", 6}, {"b", 30}, {"c", 45}, {"a", 60}, {"callback", 90}, {"sequence", 90}}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysItsTweensAndCallbacks) {
    Transform* t = MakeTransform();
    int callbacks = 0;
    // The callback sits at time 0, so it fires again when the second loop begins. At frame 75 that
    // loop is 15 frames into a 30-frame move from 0 to 1, which gives 0.5. Replaying needs the
    // start recorded in the first loop: starting from the current 3 would give 2.
    TweenSequence seq = TweenSequence::Create()
                            .AppendCallback([&] { ++callbacks; })
                            .Append(DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
                            .Append(DOLocalMoveX(t, 3, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(2);
    RunFrames(kSecond + kSecond / 4);
    EXPECT_EQ(callbacks, 2);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 0.02f) << "back on the first move, from its start";
    RunFrames(kSecond);
    EXPECT_EQ(t->LocalPosition().x, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsToTheStart) {
    Transform* t = MakeTransform();
    // The second loop plays the moves in reverse order as well as backwards. At frame 75 the later
    // move is halfway from 3 back to 1, so x is 2, and the first move then brings it to 0.
    TweenSequence::Create()
        .Append(DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(t, 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    RunFrames(kSecond + kSecond / 4);
    EXPECT_NEAR(t->LocalPosition().x, 2, 0.05f);
    RunFrames(kSecond);
    EXPECT_EQ(t->LocalPosition().x, 0);
}

TEST_F(TweenTest, KillingASequenceKillsItsTweens) {
    float a = 0;
    int kills = 0;
    Tween child = FloatTween(a, 1, 1).OnKill([&] { ++kills; });
    // The handle of a child stays valid inside a sequence. Killing the sequence ends the child and
    // fires its OnKill once, and the float keeps its last value.
    TweenSequence seq = TweenSequence::Create().Append(child);
    RunFrames(10);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(kills, 1);
    float before = a;
    RunFrames(10);
    EXPECT_EQ(a, before);
}

TEST_F(TweenTest, SequenceRefusesATweenTwice) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    float a = 0;
    Tween child = FloatTween(a, 1, 1);
    TweenSequence::Create().Append(child);
    // A tween belongs to one sequence at a time. The second Append logs one error and adds no
    // length, and the first sequence goes on driving the child to its end.
    TweenSequence second = TweenSequence::Create().Append(child);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    RunFrames(kSecond);
    EXPECT_EQ(a, 1);
}

TEST_F(TweenTest, PathReachesEveryWaypointInOrderAndEndsOnTheLast) {
    Transform* t = MakeTransform();
    // The path starts at its first waypoint, so index 0 is announced on the first frame. The
    // remaining three stretches are of similar length, which puts the corners near frames 20 and
    // 40 and the last point on 60.
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<std::pair<int, int>> reached;  // waypoint, frame
    DOPath(t, points, 1, 10).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
        reached.push_back({i, FrameCount()});
    });
    RunFrames(kSecond / 2);
    // Halfway lies between the two right-hand corners. A Catmull-Rom curve gives x = (-0 + 9 + 9 -
    // 0) / 16 = 1.125 there and y = (-0 + 0 + 9 - 1) / 16 = 0.5.
    EXPECT_NEAR(t->Position().x, 1.125f, 0.05f) << "the curve bulges out between the corners";
    EXPECT_NEAR(t->Position().y, 0.5f, 0.05f);
    RunFrames(kSecond / 2);
    EXPECT_EQ(t->Position(), (Vector3{0, 1, 0}));
    // The size is asserted, not just expected, because the lines below index four entries.
    ASSERT_EQ(reached.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reached[i].first, i);
    EXPECT_EQ(reached[0].second, 1) << "the first waypoint is where it starts";
    EXPECT_NEAR(reached[1].second, 20, 2);
    EXPECT_NEAR(reached[2].second, 40, 2);
    EXPECT_EQ(reached[3].second, 60);
}

TEST_F(TweenTest, YoyoPathAnnouncesTheWaypointsBackwardsOnTheWayBack) {
    Transform* t = MakeTransform();
    const Vector3 points[] = {{1, 0, 0}, {2, 0, 0}};
    std::vector<int> reached;
    // The two loops of 30 frames end back at the position before the path, which is not itself a
    // waypoint. Waypoint 1 is announced twice in a row: on arrival at the far end and again when
    // the way back begins.
    DOLocalPath(t, points, 0.5f).SetLoops(2, LoopType::Yoyo).OnWaypointChange([&](int i) { reached.push_back(i); });
    RunFrames(kSecond);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, RelativeLocalPathWithoutWaypointsIsAnErrorThatStillCompletes) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Transform* t = MakeTransform({2, 2, 0});
    bool done = false;
    // An empty path has nowhere to go, so it logs one error and leaves the object in place.
    // OnComplete still runs, so code waiting for the move is not left hanging.
    DOLocalPath(t, {}, 0.5f).OnComplete([&] { done = true; });
    RunFrames(kSecond);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->LocalPosition(), (Vector3{2, 2, 0}));
    EXPECT_EQ(errors.size(), 1u);
    const Vector3 hop[] = {{1, 0, 0}, {1, 1, 0}};
    // Relative waypoints are offsets from the start and not from each other: (2, 2) + (1, 1) = (3,
    // 3). Adding them up one after another would end at (4, 3).
    DOLocalPath(t, hop, 0.5f).SetRelative();
    RunFrames(kSecond);
    EXPECT_EQ(t->LocalPosition(), (Vector3{3, 3, 0}));
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsExactlyToTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
        bool swingsBelowStart;
    };
    // With elasticity 1 and several swings the scale also dips below its start. With vibrato 0 it
    // goes out and back once, and with elasticity 0 the swings stay on the outer side.
    for (Case c : {Case{10, 1, true}, Case{0, 1, false}, Case{10, 0, false}}) {
        Transform* t = MakeTransform();
        t->SetLocalScale({1, 1, 1});
        DOPunchScale(t, {0.5f, 0.5f, 0}, 0.5f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        float low = 1, high = 1;
        // The extremes are sampled after each frame, since the peak falls somewhere inside the
        // half second. The last frame must restore the scale exactly, so repeated punches cannot
        // add up to a drift.
        for (int i = 0; i < kSecond / 2; ++i) {
            RunFrames(1);
            low = std::min(low, t->LocalScale().x);
            high = std::max(high, t->LocalScale().x);
        }
        EXPECT_GT(high, 1.3f) << "vibrato " << c.vibrato;
        EXPECT_EQ(low < 0.95f, c.swingsBelowStart) << "vibrato " << c.vibrato << " elasticity " << c.elasticity;
        EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));
    }
}

TEST_F(TweenTest, DelayedCallFiresOnceUnlessKilledById) {
    int fired = 0, killed = 0, real = 0;
    // The three calls are due on frame 60. One is killed on frame 59, and stopping game time then
    // holds back the first while the realtime one fires. Once time runs again the first call needs
    // a single frame more.
    Tweens::DelayedCall(1, [&] { ++fired; });
    Tweens::DelayedCall(1, [&] { ++killed; }).SetId("later");
    Tweens::DelayedCall(1, [&] { ++real; }, true);
    RunFrames(kSecond - 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Tweens::KillById("later"), 1);
    Time::SetTimeScale(0);
    RunFrames(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(fired, 0) << "game time stands still";
    Time::SetTimeScale(1);
    RunFrames(kSecond);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenTest, AnchoredPositionAndTurnShortcuts) {
    auto* rect = static_cast<RectTransform*>(GameObject::CreateUI("rect")->transform());
    // The full move ends at (40, -20) on frame 30, just when the delayed vertical tween begins.
    // That one may change only y, so x has to stay at 40.
    DOAnchorPos(rect, {40, -20}, 0.5f);
    DOAnchorPosY(rect, 7, 0.25f).SetDelay(0.5f);
    DOLocalRotateZ(rect, 90, 0.5f);
    RunFrames(kSecond);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{40, 7}));
    EXPECT_EQ(rect->LocalRotationZ(), 90);
}

// The tween handle is a by-value parameter, so the coroutine keeps its own copy while suspended.
// The log is a pointer and must outlive the coroutine.
Sequence AwaitTween(Tween tween, std::vector<std::string>* log) {
    co_await tween;
    log->push_back("resumed at " + std::to_string(Time::FrameCount()));
}

TEST_F(TweenTest, SequenceAwaitsATweenUntilItCompletesOrIsKilled) {
    Behaviour* host = GameObject::Create("host")->AddComponent<Behaviour>();
    std::vector<std::string> log;
    float a = 0, b = 0;
    host->StartCoroutine(AwaitTween(FloatTween(a, 1, 0.5f), &log));
    Tween killed = FloatTween(b, 1, 5);
    host->StartCoroutine(AwaitTween(killed, &log));
    RunFrames(10);
    killed.Kill();
    RunFrames(kSecond / 2);
    // A waiting coroutine resumes on the frame after its tween ends, whether that was a kill after
    // frame 10 or a completion on frame 30. The killed one comes first in the log although it was
    // started second.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed at 11", "resumed at 31"}));
}

TEST_F(TweenTest, NoTargetIsAnErrorAndAnInactiveHandle) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // Chaining on the returned handle has to be harmless, because callers add their settings
    // without checking it first. One error names the shortcut that had no target.
    Tween t = DOLocalMove(nullptr, {1, 1, 1}, 1).SetLoops(-1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(errors, (std::vector<std::string>{"DOLocalMove - no target: nothing to animate"}));
}

TEST_F(TweenTest, EngineResetLeavesNoTweensAndCallsNothing) {
    float a = 0;
    int calls = 0;
    FloatTween(a, 1, 1).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tweens::DelayedCall(0.1f, [&] { ++calls; });
    RunFrames(2);
    // A reset drops the running tweens without calling OnKill or OnComplete. The 60 frames
    // afterwards cover the times at which the delayed call and the tween would have fired. The
    // fixed step is set again first, so those frames have the usual length.
    Engine::Reset();
    Time::SetFixedStep(kStep);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    RunFrames(kSecond);
    EXPECT_EQ(calls, 0);
}

}  // namespace
