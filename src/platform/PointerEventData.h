#pragma once
// What the event system tells a handler about a pointer (a touch, or the left mouse
// button as finger 0). One record per finger lives as long as the finger is down and is
// reused, so handlers must not keep a pointer to it.
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class EventSystem;
class GameObject;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    EventSystem* eventSystem;
    // A handler may mark the event as dealt with; the event system itself ignores it.
    bool used = false;
    void Use() { used = true; }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;  // the finger id
    Vector2 position;   // pixels, origin bottom-left
    Vector2 delta;      // since the last frame
    Vector2 pressPosition;
    // Only the primary button and touches make pointer events, so this is always Left.
    InputButton button = InputButton::Left;
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<GameObject> pointerCurrentRaycast;  // the topmost element under the pointer
    Ref<GameObject> pointerEnter;           // the element the pointer last entered
    Ref<GameObject> pointerPress;           // the handler that took the press
    Ref<GameObject> rawPointerPress;        // what was under the pointer at the press
    Ref<GameObject> pointerDrag;            // the drag handler found at the press
};

}  // namespace engine
