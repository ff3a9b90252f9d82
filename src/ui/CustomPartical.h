#pragma once
// One bit of a particle burst: from where it is placed it drifts 50 units in a random
// direction, turns a little and shrinks away over a random duration (game time), then
// hides so its pool can hand it out again. The landing coins of the currency effect
// throw three of them at the counter.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class RectTransform;
}

class CustomPartical : public engine::Behaviour {
public:
    static constexpr float kTravel = 50;

    engine::Vector2 duration{0.3f, 0.6f};  // least and most seconds
    engine::Ref<engine::RectTransform> rect;  // what moves and turns

    void InitAndPlay(engine::Vector3 position);

    // The unit vector along v; straight up when v has no length to give a direction.
    static engine::Vector2 Direction(engine::Vector2 v);
};
