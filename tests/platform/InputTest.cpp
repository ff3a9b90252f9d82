/*
 * Feeds input events in and checks what game code reads back after each frame. Events come either
 * straight from Input::PushEvent or from a ScriptedInput that plays out its steps as frames run;
 * RunFrames then turns them into touches, buttons and keys. Nothing is visible before a frame has
 * run, so each test queues first, runs frames next and reads last. Input is static state shared by
 * the tests, which is why the fixture resets it on both sides of each one.
 */
#include "platform/Input.h"

#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    // Runs frames until the script is done, recording finger 0's phase each frame it exists.
    std::vector<TouchPhase> RecordPhases(ScriptedInput& script, std::vector<Vector2>* positions = nullptr) {
        std::vector<TouchPhase> phases;
        // The second condition keeps frames coming after the script has run out, until the touch
        // is gone, so the Ended frame is recorded too. The guard ends the loop after 100 frames if
        // a touch never goes away.
        for (int guard = 0; guard < 100 && (!script.Idle() || Input::TouchCount() > 0); ++guard) {
            RunFrames(1);
            if (Input::TouchCount() == 0) continue;
            phases.push_back(Input::GetTouch(0).phase);
            if (positions) positions->push_back(Input::GetTouch(0).position);
        }
        return phases;
    }
};

TEST_F(InputTest, ScriptedDragGoesThroughBeganMovedAndEnded) {
    ScriptedInput script;
    script.Drag({10, 10}, {40, 10}, 3);
    std::vector<Vector2> positions;
    auto phases = RecordPhases(script, &positions);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Ended}));
    // 30 units in 3 steps give 10 per frame: Began at 10, Moved at 20, 30 and 40. The release gets
    // a frame of its own at the last position, hence 40 twice and five entries in all.
    EXPECT_EQ(positions, (std::vector<Vector2>{{10, 10}, {20, 10}, {30, 10}, {40, 10}, {40, 10}}));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, HeldStillTouchIsStationaryAndReportsItsDelta) {
    ScriptedInput script;
    script.Press({5, 5});
    // The first frame shows Began; only the second, with no movement, can show Stationary.
    RunFrames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    script.Move({8, 9});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last frame's position: (8, 9) - (5, 5) = (3, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBeganThenEnded) {
    // Both events are waiting before any frame runs. The release is held back for a frame, since a
    // touch that went straight to Ended would hide the press from code that looks for Began.
    Input::PushEvent(InputEvent::TouchDown(77, {1, 2}));
    Input::PushEvent(InputEvent::TouchUp(77, {1, 2}));
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroAndOtherButtonsMakeNoTouch) {
    Input::PushEvent(InputEvent::MouseDown(MouseButton::Right, {3, 3}));
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    Input::PushEvent(InputEvent::MouseDown(MouseButton::Left, {4, 4}));
    // The press and the move fall into one frame, so the touch is first seen at (6, 4), not where
    // the button went down.
    Input::PushEvent(InputEvent::MouseMove({6, 4}));
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 4));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right)) << "down lasts one frame";
    // No MouseUp was pushed for the right button, so it still counts as held although its down
    // frame has passed.
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
}

TEST_F(InputTest, TouchScreenFingersTakeTheLowestFreeIds) {
    // The numbers from the screen are arbitrary; the game sees small ids instead. Here 9001
    // becomes finger 0 and 42 becomes finger 1.
    Input::PushEvent(InputEvent::TouchDown(9001, {0, 0}));
    Input::PushEvent(InputEvent::TouchDown(42, {1, 1}));
    RunFrames(1);
    Input::PushEvent(InputEvent::TouchUp(9001, {0, 0}));
    // The first frame shows the touch as Ended and the second drops it, which frees id 0 for the
    // next finger.
    RunFrames(2);
    Input::PushEvent(InputEvent::TouchDown(5, {2, 2}));
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id is reused";
}

TEST_F(InputTest, EscapeKeyUpIsSeenForExactlyOneFrame) {
    ScriptedInput script;
    script.KeyPress(KeyCode::Escape);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
    ScriptedInput script;
    script.Press({1, 1});
    script.KeyDown(KeyCode::Space);
    RunFrames(2);
    Input::PushEvent(InputEvent::LostFocus());
    // The canceled touch stays listed for this one frame, so code that tracks a drag can let go of
    // it; the held key reports its release in the same frame.
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AnEleventhFingerIsIgnored) {
    // The <= pushes one finger more than kMaxTouches. All go down in the same frame, and the
    // surplus one must be dropped without pushing out another.
    for (int i = 0; i <= Input::kMaxTouches; ++i) Input::PushEvent(InputEvent::TouchDown(i, {float(i), 0}));
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), Input::kMaxTouches);
}

}  // namespace
