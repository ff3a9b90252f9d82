/*
 * Turns queued input events into one snapshot per frame, kept in a single shared InputState that
 * the static getters read. Producers append events or text between frames. Update then feeds the
 * sources, ages the touches, clears the per-frame edges and applies events in order until one has
 * to wait; that event and those behind it stay queued for the next frame. The scripted player is
 * one such source: it files its steps under future frames and releases one frame on each Feed.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <vector>

#include "platform/Engine.h"

namespace engine {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
constexpr size_t kButtonCount = 3;
constexpr int64_t kMouseTouchId = INT64_MIN;  // the left button's touch, apart from real fingers

// A tracked touch plus what the public Touch leaves out: the source's id, which matches later
// events to it, and the position its delta is measured from.
struct Slot {
    Touch touch;
    int64_t sourceId = 0;
    Vector2 frameStart;  // position when the frame began
};

// The first count slots are the working touches, packed without gaps; touches is the copy callers
// see, written by PublishTouches at the end of Update.
struct InputState {
    std::vector<InputEvent> queue;
    std::string pendingText, typed;
    std::vector<InputSource*> sources;
    std::array<Slot, Input::kMaxTouches> slots{};
    std::array<Touch, Input::kMaxTouches> touches{};
    int count = 0;
    // Held bits last across frames; down and up bits are edges that Update clears before it
    // applies events.
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    std::bitset<kButtonCount> buttonHeld, buttonDown, buttonUp;
    Vector2 mouse, scroll;
    bool mousePresent = false;
    bool stageAdded = false;
    bool appliedThisFrame = false;

    InputState() {
        queue.reserve(256);
        sources.reserve(4);
        pendingText.reserve(64);
        typed.reserve(64);
    }
};

// A function-local static is built at first use, so a call made during another file's static
// initialization still finds it constructed.
InputState& S() {
    static InputState s;
    return s;
}

class InputStage : public FrameStage {
public:
    void RunStage(FramePhase) override { Input::Update(); }
};

// Runs on the first push or AddSource. The flag limits it to one AddStage call, and Reset leaves
// it set because the stage stays registered.
void EnsureStage() {
    static InputStage stage;
    InputState& s = S();
    if (s.stageAdded) return;
    Engine::AddStage(FramePhase::PollInput, &stage);
    s.stageAdded = true;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

Slot* FindSlot(int64_t sourceId) {
    InputState& s = S();
    for (int i = 0; i < s.count; ++i)
        if (s.slots[i].sourceId == sourceId) return &s.slots[i];
    return nullptr;
}

// Ids are reused once their slot is gone: with 0, 1 and 2 tracked and 1 removed, the next touch
// gets 1. A touch that ended this frame still holds its id.
int LowestFreeFinger() {
    InputState& s = S();
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < s.count; ++i) used = used || s.slots[i].touch.fingerId == id;
        if (!used) return id;
    }
}

// Ended touches leave; the others start the frame as Stationary where they are.
void AgeTouches() {
    InputState& s = S();
    // Compacts in place: kept never passes i, so no slot is overwritten before it has been read,
    // and the touches stay in arrival order.
    int kept = 0;
    for (int i = 0; i < s.count; ++i) {
        if (Finished(s.slots[i].touch)) continue;
        Slot slot = s.slots[i];
        slot.touch.phase = TouchPhase::Stationary;
        slot.frameStart = slot.touch.position;
        s.slots[kept++] = slot;
    }
    s.count = kept;
}

// The apply functions return false when the event must wait for the next frame,
// because the thing it changes already changed state this frame.
bool ApplyTouchDown(int64_t id, Vector2 pos) {
    InputState& s = S();
    // A second down for a finger still held is dropped by returning true; the running touch keeps
    // its position.
    if (Slot* existing = FindSlot(id)) return !Finished(existing->touch);  // a finger that lifted this frame presses next frame
    if (s.count == Input::kMaxTouches) return true;  // an eleventh finger is not tracked
    Slot& slot = s.slots[s.count];
    // This slot lies past count, so LowestFreeFinger does not look at its old contents; count goes
    // up only after the slot is filled.
    slot.touch = Touch{LowestFreeFinger(), pos, {}, TouchPhase::Began};
    slot.sourceId = id;
    slot.frameStart = pos;
    ++s.count;
    return true;
}

// Moves overwrite each other, so several in one frame leave the last position. The phase is left
// alone here; PublishTouches settles it from the net distance.
void ApplyTouchMove(int64_t id, Vector2 pos) {
    Slot* slot = FindSlot(id);
    if (slot && !Finished(slot->touch)) slot->touch.position = pos;
}

bool ApplyTouchEnd(int64_t id, Vector2 pos, TouchPhase phase, bool keepPosition) {
    Slot* slot = FindSlot(id);
    if (!slot || Finished(slot->touch)) return true;
    // A touch that began this frame makes its end wait. By the next Update, AgeTouches has turned
    // it Stationary and the same event goes through.
    if (slot->touch.phase == TouchPhase::Began) return false;
    // A TouchCancel event carries a zero position, so a cancelled touch keeps its last real one.
    if (!keepPosition) slot->touch.position = pos;
    slot->touch.phase = phase;
    return true;
}

bool ApplyButton(MouseButton button, Vector2 pos, bool down) {
    InputState& s = S();
    size_t b = static_cast<size_t>(button);
    s.mouse = pos;
    s.mousePresent = true;
    // Repeats of the current state are consumed, as is a release without a press.
    if (s.buttonHeld[b] == down) return true;
    // One change per button per frame: down, up, down queued together take three frames, one
    // change in each.
    if (s.buttonDown[b] || s.buttonUp[b]) return false;
    // The touch goes first: if it has to wait, the button bits are still unchanged and the retry
    // starts from the same state. With all touch slots taken the button still registers, but no
    // touch is made.
    if (button == MouseButton::Left) {
        bool ok = down ? ApplyTouchDown(kMouseTouchId, pos) : ApplyTouchEnd(kMouseTouchId, pos, TouchPhase::Ended, false);
        if (!ok) return false;
    }
    s.buttonHeld[b] = down;
    (down ? s.buttonDown : s.buttonUp)[b] = true;
    return true;
}

bool ApplyKey(KeyCode key, bool down) {
    InputState& s = S();
    size_t k = static_cast<size_t>(key);
    // None, codes past the table and repeats of the current state are consumed without effect.
    if (k == 0 || k >= kKeyCount || s.keyHeld[k] == down) return true;
    if (s.keyDown[k] || s.keyUp[k]) return false;
    s.keyHeld[k] = down;
    (down ? s.keyDown : s.keyUp)[k] = true;
    return true;
}

// Does not wait, unlike the other releases: a key pressed earlier in the same frame ends up with
// both its down and up bits set. The |= keeps releases already recorded this frame.
void ApplyCancelAll() {
    InputState& s = S();
    for (int i = 0; i < s.count; ++i)
        if (!Finished(s.slots[i].touch)) s.slots[i].touch.phase = TouchPhase::Canceled;
    s.keyUp |= s.keyHeld;
    s.keyHeld.reset();
    s.buttonUp |= s.buttonHeld;
    s.buttonHeld.reset();
}

bool Apply(const InputEvent& e) {
    InputState& s = S();
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            s.mouse = e.position;
            s.mousePresent = true;
            // The mouse has a touch only while the left button is held; hovering just moves the
            // pointer.
            if (s.buttonHeld[0]) ApplyTouchMove(kMouseTouchId, e.position);
            return true;
        case T::MouseDown: return ApplyButton(e.button, e.position, true);
        case T::MouseUp: return ApplyButton(e.button, e.position, false);
        case T::Scroll: s.scroll += e.position; return true;
        case T::TouchDown: return ApplyTouchDown(e.touchId, e.position);
        case T::TouchMove: ApplyTouchMove(e.touchId, e.position); return true;
        case T::TouchUp: return ApplyTouchEnd(e.touchId, e.position, TouchPhase::Ended, false);
        case T::TouchCancel: return ApplyTouchEnd(e.touchId, e.position, TouchPhase::Canceled, true);
        case T::KeyDown: return ApplyKey(e.key, true);
        case T::KeyUp: return ApplyKey(e.key, false);
        case T::CancelAll: ApplyCancelAll(); return true;
    }
    // A type outside the enum is consumed too, or it would block the queue for good.
    return true;
}

// Moved or Stationary by how far the touch went, and the public copy of the touches.
void PublishTouches() {
    // Only a Stationary touch can become Moved; Began, Ended and Canceled take precedence over
    // movement. The delta is net, so 10 pixels right and 10 back in one frame stays Stationary.
    InputState& s = S();
    for (int i = 0; i < s.count; ++i) {
        Slot& slot = s.slots[i];
        Touch& t = slot.touch;
        t.deltaPosition = t.position - slot.frameStart;
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2::Zero()) t.phase = TouchPhase::Moved;
        s.touches[i] = t;
    }
}

}  // namespace

// An event pushed from a source's Feed can still apply in that same frame, because Update feeds
// before it works through the queue.
void Input::PushEvent(const InputEvent& event) {
    EnsureStage();
    S().queue.push_back(event);
}

// Text bypasses the event queue: it all shows at the next Update, even if key events pushed with
// it have to wait.
void Input::PushText(std::string_view text) {
    EnsureStage();
    S().pendingText.append(text);
}

const std::string& Input::InputString() { return S().typed; }

// The list holds bare pointers, so a source must be removed before it is destroyed. The search
// keeps a source added twice from being fed twice a frame.
void Input::AddSource(InputSource* source) {
    EnsureStage();
    auto& list = S().sources;
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(S().sources, source); }

void Input::Update() {
    InputState& s = S();
    // Indexing survives a Feed that adds a source and so reallocates the list; the newcomer is fed
    // in this same pass.
    for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Feed();
    // Aging and clearing must come before the apply loop: old phases and edges are what made
    // events wait, and left in place they would hold them back again.
    AgeTouches();
    s.keyDown.reset();
    s.keyUp.reset();
    s.buttonDown.reset();
    s.buttonUp.reset();
    s.scroll = {};
    s.typed.swap(s.pendingText);
    s.pendingText.clear();
    // Stops at the first event that waits, even if later ones concern other keys. With A down, A
    // up, B down queued, only A down applies now and the other two follow next frame.
    size_t applied = 0;
    while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
    s.appliedThisFrame = applied > 0 || !s.typed.empty();
    PublishTouches();
}

// A registered source counts even with nothing to feed. appliedThisFrame asks for one more frame,
// in which the edges are cleared.
bool Input::Busy() {
    const InputState& s = S();
    return s.appliedThisFrame || !s.queue.empty() || !s.pendingText.empty() || !s.sources.empty() || s.count > 0 ||
           s.buttonHeld.any();
}

// Held keys and buttons are dropped without up bits, so no release is reported for them.
void Input::Reset() {
    InputState& s = S();
    s.queue.clear();
    s.pendingText.clear();
    s.typed.clear();
    s.count = 0;
    s.keyHeld.reset();
    s.keyDown.reset();
    s.keyUp.reset();
    s.buttonHeld.reset();
    s.buttonDown.reset();
    s.buttonUp.reset();
    s.mouse = s.scroll = {};
    s.mousePresent = false;
    s.appliedThisFrame = false;
}

int Input::TouchCount() { return S().count; }
// Clamped to the array, not to TouchCount: an index past the count reads a leftover or default
// entry.
const Touch& Input::GetTouch(int index) { return S().touches[static_cast<size_t>(std::clamp(index, 0, kMaxTouches - 1))]; }
// The span points into shared storage that the next Update rewrites, so copy a touch to keep it.
std::span<const Touch> Input::Touches() { return {S().touches.data(), static_cast<size_t>(S().count)}; }

namespace {
bool KeyBit(const std::bitset<kKeyCount>& bits, KeyCode key) {
    size_t k = static_cast<size_t>(key);
    return k < kKeyCount && bits[k];
}
bool ButtonBit(const std::bitset<kButtonCount>& bits, MouseButton b) { return bits[static_cast<size_t>(b)]; }
}  // namespace

bool Input::GetKey(KeyCode key) { return KeyBit(S().keyHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyBit(S().keyDown, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyBit(S().keyUp, key); }
bool Input::GetMouseButton(MouseButton b) { return ButtonBit(S().buttonHeld, b); }
bool Input::GetMouseButtonDown(MouseButton b) { return ButtonBit(S().buttonDown, b); }
bool Input::GetMouseButtonUp(MouseButton b) { return ButtonBit(S().buttonUp, b); }
Vector2 Input::MousePosition() { return S().mouse; }
bool Input::MousePresent() { return S().mousePresent; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }

// ---- scripted player ----

struct ScriptedInput::Impl {
    struct Frame {
        std::vector<InputEvent> events;
        std::string text;
    };
    std::deque<Frame> frames;  // frames[0] is fed at the next PollInput
    size_t cursor = 0;         // the frame new steps go into

    // Fills up to the cursor with empty frames, which stand for the waiting. From an empty script,
    // Wait(3) and then a key step give three empty frames and the event in the fourth.
    Frame& Current() {
        while (frames.size() <= cursor) frames.emplace_back();
        return frames[cursor];
    }
    void Now(const InputEvent& e) { Current().events.push_back(e); }
};

// Stays registered for its whole life, which also keeps Input::Busy true for as long.
ScriptedInput::ScriptedInput() : impl_(new Impl) { Input::AddSource(this); }
ScriptedInput::~ScriptedInput() {
    Input::RemoveSource(this);
    delete impl_;
}

void ScriptedInput::Press(Vector2 pos, int finger) { impl_->Now(InputEvent::TouchDown(finger, pos)); }
void ScriptedInput::Move(Vector2 pos, int finger) { impl_->Now(InputEvent::TouchMove(finger, pos)); }
void ScriptedInput::Release(Vector2 pos, int finger) { impl_->Now(InputEvent::TouchUp(finger, pos)); }
void ScriptedInput::Cancel(int finger) { impl_->Now(InputEvent::TouchCancel(finger)); }
void ScriptedInput::MouseDown(MouseButton b, Vector2 pos) { impl_->Now(InputEvent::MouseDown(b, pos)); }
void ScriptedInput::MouseUp(MouseButton b, Vector2 pos) { impl_->Now(InputEvent::MouseUp(b, pos)); }
void ScriptedInput::MouseMove(Vector2 pos) { impl_->Now(InputEvent::MouseMove(pos)); }
void ScriptedInput::KeyDown(KeyCode key) { impl_->Now(InputEvent::KeyDown(key)); }
void ScriptedInput::KeyUp(KeyCode key) { impl_->Now(InputEvent::KeyUp(key)); }
void ScriptedInput::Type(std::string_view text) { impl_->Current().text.append(text); }
void ScriptedInput::Wait(int frames) { impl_->cursor += static_cast<size_t>(std::max(frames, 0)); }

// The closing Wait puts the next step in a fresh frame: two taps from an empty script press in
// frames 0 and 2 and release in 1 and 3.
void ScriptedInput::Tap(Vector2 pos, int finger) {
    Press(pos, finger);
    Wait(1);
    Release(pos, finger);
    Wait(1);
}

void ScriptedInput::KeyPress(KeyCode key) {
    KeyDown(key);
    Wait(1);
    KeyUp(key);
    Wait(1);
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps, int finger) {
    // At least one move is made. With 4 steps from x 0 to 100, the press is followed by moves to
    // 25, 50, 75 and 100, then the release, six frames in all.
    steps = std::max(steps, 1);
    Press(from, finger);
    for (int i = 1; i <= steps; ++i) {
        Wait(1);
        Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
    }
    Wait(1);
    Release(to, finger);
    Wait(1);
}

// Trailing waits count as well: a script holding only a Tap turns idle after two feeds.
bool ScriptedInput::Idle() const { return impl_->frames.empty() && impl_->cursor == 0; }

void ScriptedInput::Feed() {
    // The cursor steps back along with the front frame, so it keeps naming the same future frame.
    // It also steps when no frames are stored, which is how a bare Wait runs down.
    if (impl_->cursor > 0) --impl_->cursor;
    if (impl_->frames.empty()) return;
    for (const InputEvent& e : impl_->frames.front().events) Input::PushEvent(e);
    Input::PushText(impl_->frames.front().text);
    impl_->frames.pop_front();
}

}  // namespace engine
