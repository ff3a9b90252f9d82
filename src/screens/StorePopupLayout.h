#pragma once
// The parts the store's popups are built from, in units of a 540 × 960 reference screen
// fitted into any window by the smaller ratio: the popup's root (canvas, scaler and the
// "Content" that the popup animations scale and fade), rectangles, pictures, labels,
// pressable buttons, the cream panel with its title and close button, and finding a
// built part again by its path.
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class GButton;
class GState;

class StorePopupLayout {
public:
    static constexpr engine::Vector2 kReference{540, 960};
    static constexpr float kBorderScale = 2;
    static constexpr engine::Color kTextColor = engine::Color::Hex(0x6b4634);

    static engine::GameObject* Root(const std::string& name, engine::GameObject*& content);
    static engine::RectTransform* Rect(engine::GameObject* go);
    // A rectangle of the given size with its middle at position from the parent's middle.
    static engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                    engine::Vector2 position = {});
    // A picture that lets touches through; sliced ones draw their borders at half size.
    static engine::Image* Picture(engine::GameObject* go, std::string_view sprite, bool sliced = false);
    static engine::Text* Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color = kTextColor);
    // Makes go pressable (its picture takes the touches); it shrinks a little while pressed.
    static GButton* Button(engine::GameObject* go);
    // "Panel" with "Title" across its top and a "Close" button in its corner.
    static engine::GameObject* Panel(engine::Transform* content, engine::Vector2 size, std::string_view title, GButton*& close);

    // The component on the object at path under the screen, logged when it is missing.
    template <class T>
    static T* Find(GState* state, const std::string& path);

private:
    static engine::GameObject* FindObject(GState* state, const std::string& path);
};

template <class T>
T* StorePopupLayout::Find(GState* state, const std::string& path) {
    engine::GameObject* go = FindObject(state, path);
    return go ? go->GetComponent<T>() : nullptr;
}
