#pragma once
// The building blocks the reward popups' layouts share: a popup root scaled like every
// screen (1080 × 1920 reference, the whole of it always on screen), its content panel,
// pictures, labels in the house font, pressable buttons, the title ribbon. Sizes and
// positions are layout units of the reference; y points up.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Text.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine
class GButton;
class GButtonReward;

namespace screens::layout {

inline const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
inline const engine::Color kCream = engine::Color::Hex(0xfff6e6);

struct PopupFrame {
    engine::GameObject* root;     // carries the screen, named like its scene
    engine::GameObject* content;  // the canvas's first child: scales and fades with the popup
};

engine::RectTransform* Rect(engine::GameObject* go);
engine::GameObject* Node(std::string_view name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position = {});
engine::Image* Picture(engine::GameObject* go, std::string_view sprite, bool sliced = false,
                       engine::Color tint = engine::Color::White());
// A picture on a node of its own.
engine::Image* Icon(std::string_view name, engine::Transform* parent, std::string_view sprite, engine::Vector2 size,
                    engine::Vector2 position = {});
engine::Text* Label(std::string_view name, engine::Transform* parent, std::string_view text, int fontSize, engine::Color color,
                    engine::Vector2 box, engine::Vector2 position = {},
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A sliced button that shrinks while pressed and turns to stone while not interactable.
GButton* Button(std::string_view name, engine::Transform* parent, std::string_view sprite, engine::Vector2 size,
                engine::Vector2 position);
// A button with one centred caption in white.
GButton* TextButton(std::string_view name, engine::Transform* parent, std::string_view sprite, std::string_view caption,
                    int fontSize, engine::Vector2 size, engine::Vector2 position);
// An orange button that plays a rewarded video for reason: the video glyph and the
// caption beside it. Interactable while a video is ready; its Reward.OnSuccess pays.
GButtonReward* VideoButton(std::string_view name, engine::Transform* parent, std::string_view caption, int fontSize,
                           engine::Vector2 size, engine::Vector2 position, std::string_view reason);
// The coral cross in a panel's corner: the same as the device's back key.
void CloseButton(engine::Transform* parent, engine::Vector2 position);
// The root and its content of the given size (with a canvas group for the fades), on a
// cream panel unless panel is false.
PopupFrame Popup(std::string_view sceneName, engine::Vector2 panelSize, bool panel = true);
// The tall list popups (the daily quests, the daily reward): a panel of kListPanelSize a
// little below the middle with the close cross in its corner, and the title ribbon over
// its top edge as the header, which fades on its own (the root's second child).
inline const engine::Vector2 kListPanelSize{960, 1440};
struct ListFrame {
    engine::GameObject* root;
    engine::GameObject* content;
    engine::CanvasGroup* header;
};
ListFrame ListPopup(std::string_view sceneName, std::string_view title);
// A ribbon with a title, on a node of its own.
engine::GameObject* Ribbon(std::string_view name, engine::Transform* parent, std::string_view title, float width,
                           engine::Vector2 position);

}  // namespace screens::layout
