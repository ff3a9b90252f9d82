#pragma once
// The building blocks the scene builders of the start-up and home screens share: a
// screen's root canvas scaled to the 1080 × 1920 reference, rectangles, pictures, texts
// and pressable buttons in the house style.
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class GButton;

namespace screens {

// The root of a screen's scene: a canvas that fits the reference screen into any window
// (the smaller ratio), with one stretched child "Content", the rectangle a host slides.
// The screen component goes on the root last.
engine::GameObject* BuildScreenRoot(const std::string& name);

engine::RectTransform* Rect(engine::GameObject* go);
// A rectangle of the given size whose pivot sits at position from its anchor (the
// parent's middle unless anchors are set afterwards).
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position = {});
// A picture that lets touches through; nine-sliced when the sprite has a border.
engine::Image* AddPicture(engine::GameObject* go, const std::string& sprite, engine::Color color = engine::Color::White(),
                          bool sliced = false);
// The screen's backdrop under parent: the picture at its own aspect, covering the parent
// on any window shape rather than stretched.
engine::Image* AddBackdrop(engine::Transform* parent, const std::string& sprite);
// One line (or a few) of the main font, centred in its rectangle, letting touches through.
engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color);
// A button face (a sliced sprite) that shrinks a little while pressed; its click sound and
// haptic are the button's own.
GButton* AddButton(engine::GameObject* go, const std::string& sprite, engine::Color color = engine::Color::White());

}  // namespace screens
