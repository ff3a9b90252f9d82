#pragma once
// The parts the three pack popups are built from: the popup's root with its fading
// content, the cream panel, the title ribbon across its top and the close button in its
// corner, and finding a built part again by its path under the root.
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace engine {
class Transform;
}
class GButton;
class GState;

class PackagePopupLayout {
public:
    static constexpr float kBorderScale = 2;
    static constexpr engine::Color kTextColor = engine::Color::Hex(0x6b4634);

    // The popup's root; content is the canvas's first child, the part the popup
    // animations scale and fade.
    static engine::GameObject* Root(const std::string& name, engine::GameObject*& content);
    static engine::GameObject* Panel(engine::Transform* content, engine::Vector2 size);
    // "Header": a ribbon with the title, centred at position.
    static engine::GameObject* Ribbon(engine::Transform* parent, engine::Vector2 position, const std::string& title);
    // Where a ribbon sits over the top edge of a panel of panelSize.
    static engine::Vector2 RibbonOver(engine::Vector2 panelSize);
    static GButton* CloseButton(engine::Transform* panel, engine::Vector2 panelSize);

    template <class T>
    static T* Find(GState* state, const std::string& path);

private:
    static engine::GameObject* FindObject(GState* state, const std::string& path);
};

template <class T>
T* PackagePopupLayout::Find(GState* state, const std::string& path) {
    engine::GameObject* go = FindObject(state, path);
    return go ? go->GetComponent<T>() : nullptr;
}
