// The seam between SDL and the input path: events pushed into SDL's own queue, on its
// dummy video driver, read by the window backend as a real window's would be and applied
// by the frame. SDL places windows top-down; the game's pixels grow upwards.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/Input.h"
#include "platform/RenderBackend.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The two sizes differ, so a mix-up of width and height gives wrong positions in the tests below.
constexpr int kWidth = 200, kHeight = 300;

class SdlEventsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        backend_ = RenderBackend::CreateWindow({"Tilewright", kWidth, kHeight});
        ASSERT_NE(backend_, nullptr);
        // The expected positions are worked out from kHeight, so a window of another height would
        // make them meaningless.
        ASSERT_EQ(backend_->Height(), kHeight);
    }
    // Takes down in the reverse order of SetUp, so the window goes before the engine does.
    void TearDown() override {
        backend_.reset();
        Input::Reset();
        EngineFixture::TearDown();
    }
    // What the platform would queue, then one frame: the backend reads, the frame applies.
    void Deliver(SDL_Event e) {
        // SDL_PushEvent copies the event and returns 1 when it was queued; 0 means a filter
        // dropped it. Polling must come before the frame, or the checks after Deliver would look
        // at a frame that has not seen the event.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        backend_->PollEvents();
        RunFrames(1);
    }
    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        // Zeroing leaves the which field at 0, so the event does not carry SDL_TOUCH_MOUSEID,
        // SDL's mark for mouse events made from touches.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // In a motion event, state is a mask of the buttons held, not a pressed or released flag
        // as in a button event.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions are
    // in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }
    // A failed ASSERT leaves only this helper, which is enough to keep it from reading touch 0
    // when there is none.
    static void ExpectTouch(TouchPhase phase, Vector2 position) {
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::GetTouch(0).position, position);
    }

    std::unique_ptr<RenderBackend> backend_;
};

TEST_F(SdlEventsTest, MousePressMoveAndReleaseArriveWhereTheyHappenedYUp) {
    Deliver(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 30));
    // The left mouse button acts as a touch. A y of 30 from the top becomes 300 - 30 = 270 from
    // the bottom; the later events give 50 and 10.
    ExpectTouch(TouchPhase::Began, {20, kHeight - 30});
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    Deliver(MouseMotion(150, 250));
    ExpectTouch(TouchPhase::Moved, {150, kHeight - 250});
    Deliver(MouseButton(SDL_MOUSEBUTTONUP, 160, 290));
    ExpectTouch(TouchPhase::Ended, {160, kHeight - 290});
    EXPECT_EQ(Input::MousePosition(), (Vector2{160, kHeight - 290}));
    // An ended touch stays visible for the one frame that reports it and is gone in the next.
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventsTest, TouchesArriveScaledToTheWindowYUpAndKeepTheirFingers) {
    Deliver(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.125f));
    // 0.25 * 200 = 50 across, and (1 - 0.125) * 300 = 262.5 up. These fractions are exact in
    // binary, so the positions can be compared for equality.
    ExpectTouch(TouchPhase::Began, {50, 262.5f});
    Deliver(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    ASSERT_EQ(Input::TouchCount(), 2);
    // SDL's finger ids 7 and 9 become 0 and 1, numbered from zero in order of arrival.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Deliver(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{150, 225}));
    // Finger 9 had no event in this frame, so it must turn from Began to Stationary instead of
    // staying Began.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Deliver(Finger(SDL_FINGERUP, 7, 0.75f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(SdlEventsTest, EscapeAndTheAndroidBackKeyAreTheBackAction) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        Deliver(Key(SDL_KEYDOWN, key));
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        // The release is delivered before the loop goes on, so the second key starts from an
        // unpressed Escape and its own press is seen as new.
        Deliver(Key(SDL_KEYUP, key));
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    }
}

TEST_F(SdlEventsTest, TheQuitEventEndsTheRun) {
    EXPECT_FALSE(backend_->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver(quit);
    EXPECT_TRUE(backend_->QuitRequested());
}

}  // namespace
