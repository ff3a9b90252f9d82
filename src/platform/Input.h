#pragma once
// Input: the touches, mouse buttons and keys of the current frame. Every source (the SDL
// backend, a scripted player in tests and bots) turns what happened into InputEvents and
// hands them to Input::PushEvent; once a frame, on FramePhase::PollInput, Input applies
// them and ages the touches: Began → Moved / Stationary → Ended (one frame) → gone.
//
// Positions are in pixels of the drawable, origin at the bottom-left corner, y up.
// The left mouse button is finger 0; a touch screen's fingers get the lowest free ids.
// A press and its release in the same frame are spread over two frames, so a quick tap
// still shows Began and then Ended.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : uint16_t {
    None,
    Escape,  // the back key
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// One thing a source saw. Build them with the named constructors.
struct InputEvent {
    enum class Type : uint8_t { MouseMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, CancelAll };
    Type type = Type::MouseMove;
    MouseButton button = MouseButton::Left;
    KeyCode key = KeyCode::None;
    int64_t touchId = 0;  // the source's own finger id (any value, unique while down)
    Vector2 position;     // pixels, origin bottom-left; for Scroll: the wheel delta

    static InputEvent MouseMove(Vector2 pos) { return {Type::MouseMove, MouseButton::Left, KeyCode::None, 0, pos}; }
    static InputEvent MouseDown(MouseButton b, Vector2 pos) { return {Type::MouseDown, b, KeyCode::None, 0, pos}; }
    static InputEvent MouseUp(MouseButton b, Vector2 pos) { return {Type::MouseUp, b, KeyCode::None, 0, pos}; }
    static InputEvent Scroll(Vector2 delta) { return {Type::Scroll, MouseButton::Left, KeyCode::None, 0, delta}; }
    static InputEvent TouchDown(int64_t id, Vector2 pos) { return {Type::TouchDown, MouseButton::Left, KeyCode::None, id, pos}; }
    static InputEvent TouchMove(int64_t id, Vector2 pos) { return {Type::TouchMove, MouseButton::Left, KeyCode::None, id, pos}; }
    static InputEvent TouchUp(int64_t id, Vector2 pos) { return {Type::TouchUp, MouseButton::Left, KeyCode::None, id, pos}; }
    static InputEvent TouchCancel(int64_t id) { return {Type::TouchCancel, MouseButton::Left, KeyCode::None, id, {}}; }
    static InputEvent KeyDown(KeyCode k) { return {Type::KeyDown, MouseButton::Left, k, 0, {}}; }
    static InputEvent KeyUp(KeyCode k) { return {Type::KeyUp, MouseButton::Left, k, 0, {}}; }
    // Focus lost: every touch is cancelled and every key and button released.
    static InputEvent LostFocus() { return {Type::CancelAll, MouseButton::Left, KeyCode::None, 0, {}}; }
};

// A source that Input asks for its events at the start of each PollInput step, before
// it applies the queue (so a source needs no stage of its own).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed() = 0;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    // Queues an event for the next PollInput step. Callable at any time.
    static void PushEvent(const InputEvent& event);
    // Queues typed text (UTF-8, from the keyboard or an input method) for the next step.
    static void PushText(std::string_view text);
    // The text typed this frame, "" when none.
    static const std::string& InputString();
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);

    static int TouchCount();
    static const Touch& GetTouch(int index);  // index < TouchCount()
    static std::span<const Touch> Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame

    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vector2 MousePosition();
    static bool MousePresent();  // a mouse event has been seen
    static Vector2 MouseScrollDelta();

    // Whether input needs the next frame: events came this frame or wait, a source feeds,
    // or a finger or a button is down.
    static bool Busy();

    // Applies the queued events of one frame; the PollInput stage calls it.
    static void Update();
    // Forgets every touch, key and queued event (tests); sources stay registered.
    static void Reset();
};

// A scripted player for tests and bots: its events go through PushEvent like a real
// player's. Calls made between frames take effect at the next frame; Drag and the
// Wait steps spread over frames. Fingers are the script's own ids (0 = first finger).
class ScriptedInput : public InputSource {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Press(Vector2 pos, int finger = 0);
    void Move(Vector2 pos, int finger = 0);
    void Release(Vector2 pos, int finger = 0);
    void Cancel(int finger = 0);
    // Press, then a release one frame later.
    void Tap(Vector2 pos, int finger = 0);
    // Press at from, steps moves (one a frame) ending at to, then the release.
    void Drag(Vector2 from, Vector2 to, int steps, int finger = 0);
    void MouseDown(MouseButton button, Vector2 pos);
    void MouseUp(MouseButton button, Vector2 pos);
    void MouseMove(Vector2 pos);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Key down, then up one frame later.
    void KeyPress(KeyCode key);
    // Text typed at the next frame.
    void Type(std::string_view text);
    // Later steps wait this many more frames.
    void Wait(int frames);
    // Nothing left to feed.
    bool Idle() const;

    void Feed() override;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
