#pragma once
// The few steps every screen layout repeats: a screen's canvas, a sized and placed
// interface node, a picture, a text. Layout builders read as lists of these, with their
// sizes, positions and colours as named constants at the top of their files.
#include <string_view>

#include "platform/Math.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace GLayout {

engine::RectTransform* Rect(engine::GameObject* go);
// A canvas on root that scales its reference (1080 x 1920 for a screen) to any window by
// the smaller of the width and height ratios, drawn by camera when one is given.
void ScreenCanvas(engine::GameObject* root, engine::Camera* camera = nullptr, engine::Vector2 reference = {1080, 1920});
// An interface object of that size whose pivot sits at pos from its anchor (the parent's
// middle until anchors are set).
engine::GameObject* Node(std::string_view name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos = {});
// The sprite on go; sliced sprites stretch by their border. It catches no touch.
engine::Image* Picture(engine::GameObject* go, std::string_view sprite, bool sliced = false);
// A centred text filling its node, in the game's font; it catches no touch.
engine::Text* Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color);

}  // namespace GLayout
