#pragma once
// Colours a button's label by whether the button is interactable, checked at each display
// refresh while shown and written only when it changed.
#include "framework/Lifecycle.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Text;
}
class GButton;

class GTextColorButtonInteractive : public engine::Behaviour, public IGUI {
public:
    GTextColorButtonInteractive(GButton* button, engine::Text* text, engine::Color activeColor, engine::Color inActiveColor);

    engine::Ref<GButton> Button;
    engine::Ref<engine::Text> Text;
    engine::Color ActiveColor;
    engine::Color InActiveColor;

    void OnEnable() override;
    void OnDisable() override;
    void DoGUI() override;

private:
    bool valid_;
    bool written_ = false;
    bool lastInteractable_ = false;
};
