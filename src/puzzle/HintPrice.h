#pragma once
// The price on the hint button: the hint count while the player holds hints, the coin
// price once none is left. It follows the stored amount every frame.
#include "platform/Component.h"

namespace puzzle {

class HintPrice : public engine::Behaviour {
public:
    engine::GameObject* m_PanelHint = nullptr;
    engine::GameObject* m_PanelCoin = nullptr;

    void Update() override;
};

}  // namespace puzzle
