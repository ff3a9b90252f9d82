#include "puzzle/InputManager.h"

#include "platform/Input.h"
#include "platform/Time.h"

namespace puzzle {

InputManager::TouchEvent& InputManager::onMouseDown() {
    static TouchEvent e;
    return e;
}
InputManager::TouchEvent& InputManager::onMouseUp() {
    static TouchEvent e;
    return e;
}
InputManager::TouchEvent& InputManager::onMousePress() {
    static TouchEvent e;
    return e;
}
InputManager::TouchEvent& InputManager::onMouseDrag() {
    static TouchEvent e;
    return e;
}

void InputManager::Update() {
    if (engine::Time::TimeScale() <= 0 || engine::Input::TouchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    engine::Vector3 position{touch.position.x, touch.position.y, 0};
    // A touch the system cancels (the window lost focus) ends like a lifted finger: the
    // held piece is let go and counted, and buttonDown cannot stay set for a finger that
    // is gone, which would leave every later touch unheard.
    bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    if (touch.phase == engine::TouchPhase::Began && !buttonDown) {
        buttonDown = true;
        mousePosition = downPosition = position;
        startDraging = false;
        onMouseDown()(position, touch.fingerId);
    }
    if (ended && buttonDown) {
        buttonDown = false;
        startDraging = false;
        mousePosition = position;
        onMouseUp()(position, touch.fingerId);
    }
    bool held = touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
    if (held && buttonDown) {
        onMousePress()(mousePosition, touch.fingerId);
        mousePosition = position;
        if (!startDraging) startDraging = (downPosition - position).SqrMagnitude() > kDragThresholdSqr;
        if (startDraging) onMouseDrag()(mousePosition, touch.fingerId);
    }
}

}  // namespace puzzle
