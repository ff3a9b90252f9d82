#pragma once
// The pulse of a shown hint piece: every cell view's alpha follows |sin(π t)| × 0.5,
// t being the game's running time.
#include "platform/Component.h"

namespace puzzle {

class HintAnimation : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace puzzle
