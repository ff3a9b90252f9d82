#pragma once
// A sparkle that keeps popping up at random spots around its rest position: every
// loopTime (2 to 3 s, drawn once per object) it grows to a random size and shrinks away
// again, in real time. A new sparkle stops the last one first, so two never overlap.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class RectTransform;
}

class LightEffect : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rect;
    float randomRange = 10;
    float minSize = 0.5f;
    float maxSize = 1;
    float duration = 0.7f;
    float loopTime = 2;
    float timeCounter = 10;

    engine::Vector2 OriginalPos() const { return originalPos_; }

    void Start() override;
    void Update() override;

private:
    void Sparkle();
    engine::Vector2 originalPos_;
};
