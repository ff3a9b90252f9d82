#include "puzzle/HintAnimation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"

namespace puzzle {

void HintAnimation::Update() {
    auto* piece = GetComponent<BoxRootWidgetHandler>();
    if (!piece) return;
    // The pulse repeats every second; folding the clock keeps float precision in long runs.
    float t = static_cast<float>(std::fmod(engine::Time::GameTime(), 1.0));
    float alpha = std::fabs(std::sin(engine::Mathf::PI * t)) * 0.5f;
    for (auto* cell : piece->BoxWidgets)
        if (cell && cell->SpriteRenderer) cell->SpriteRenderer->SetAlpha(alpha);
}

}  // namespace puzzle
