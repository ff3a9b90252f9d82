#pragma once
// The look the status overlays share (the loading overlay, the purchase overlay): a canvas
// over the game at a given order, a dim across the whole screen that takes every touch, a
// panel in the middle and one line of text on it.
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GOverlayPanel {
public:
    // Adds the canvas to root and builds the rest under it; the line's text.
    static engine::Text* Build(engine::GameObject* root, int canvasOrder, const char* textName);
};
