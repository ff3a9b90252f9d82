#pragma once
// The dimming layer under a popup, lent from the flow's pool for one opening. Its button
// covers the screen; what a tap does is set on the shield template.
#include "platform/Component.h"
#include "ui/GState.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine
class GButton;

class GShield : public engine::Behaviour, public IElement {
public:
    engine::Ref<engine::Canvas> ShieldCanvas;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<GButton> Button;

    void Awake() override;
    engine::Canvas* Canvas() const override { return ShieldCanvas.Get(); }
    engine::GameObject* ElementObject() const override { return gameObject(); }
};

// On an open popup that has a shield: the one it was lent.
class GShieldData : public engine::Component {
public:
    engine::Ref<GShield> Shield;
};
