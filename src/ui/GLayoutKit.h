#pragma once
// The building blocks of the scene builders: a screen's root canvas, rectangles, pictures,
// texts and pressable buttons in the house style. Screens lay themselves out in units of
// a 540 × 960 reference screen, fitted into any window by the smaller of the two ratios,
// so what fits the reference fits every window.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Text.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine
class GButton;

class GLayoutKit {
public:
    static constexpr engine::Vector2 kReference{540, 960};

    // A screen's root: its canvas and scaler, with one stretched child "Content" (what a
    // host slides and a popup animation scales) returned through content. The screen
    // component goes on the root last, once its children exist.
    static engine::GameObject* ScreenRoot(const std::string& name, engine::GameObject*& content);

    static engine::RectTransform* Rect(engine::GameObject* go);
    // A rectangle of the given size whose pivot sits at position from its anchor (the
    // parent's middle unless anchors are set afterwards).
    static engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                    engine::Vector2 position = {});
    // A rectangle filling its parent, inset by the margins.
    static engine::GameObject* Fill(const std::string& name, engine::Transform* parent, float left = 0, float bottom = 0,
                                    float right = 0, float top = 0);
    // A picture that lets touches through. Sliced pictures draw their borders at
    // 1 / borderScale of the sprite's pixels.
    static engine::Image* Picture(engine::GameObject* go, std::string_view sprite, engine::Color color = engine::Color::White(),
                                  bool sliced = false, float borderScale = 1);
    // Text of the main font in its rectangle, letting touches through; it wraps at the
    // rectangle's width.
    static engine::Text* Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // Makes go pressable: its picture takes the touches and it shrinks a little while
    // pressed (or target does, when given). Add the picture first.
    static GButton* Button(engine::GameObject* go, engine::Transform* target = nullptr);
    // The same look for a button of another kind, which the caller adds afterwards.
    static void Pressable(engine::GameObject* go, engine::Transform* target = nullptr);
};
