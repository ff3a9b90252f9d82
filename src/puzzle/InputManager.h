#pragma once
// Reads the primary touch every frame and raises press, release, hold and drag events
// in screen pixels. A drag starts only once the touch has moved more than 20 px².
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace puzzle {

class InputManager : public engine::Behaviour {
public:
    using TouchEvent = engine::Event<engine::Vector3, int>;
    static TouchEvent& onMouseDown();
    static TouchEvent& onMouseUp();
    static TouchEvent& onMousePress();
    static TouchEvent& onMouseDrag();

    static constexpr float kDragThresholdSqr = 20;

    bool buttonDown = false;
    bool startDraging = false;
    engine::Vector3 downPosition;
    engine::Vector3 mousePosition;

    void Update() override;
};

}  // namespace puzzle
