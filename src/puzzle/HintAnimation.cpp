#include "puzzle/HintAnimation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"

namespace puzzle {

void HintAnimation::Update() {
    time_ += engine::Time::DeltaTime();
    auto* piece = GetComponent<BoxRootWidgetHandler>();
    if (!piece) return;
    float alpha = std::fabs(std::sin(engine::Mathf::PI * time_)) * 0.5f;
    for (auto* cell : piece->BoxWidgets)
        if (cell && cell->SpriteRenderer) cell->SpriteRenderer->SetAlpha(alpha);
}

}  // namespace puzzle
