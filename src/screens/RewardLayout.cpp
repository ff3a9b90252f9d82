/*
 * Assembles the nodes of the reward popups from small pieces that build on each other. Node makes
 * a sized rectangle, Picture and Label put graphics on one, and ButtonFace combines them into a
 * face to which the click component is added last. Popup makes the root with its scaled canvas and
 * the content under it; ListPopup adds a close button and a title ribbon to that. No state is kept
 * between calls, and callers carry on from the returned pointers.
 */
#include "screens/RewardLayout.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"
#include "ui/GButtonBack.h"
#include "ui/GButtonListener.h"

namespace screens::layout {

namespace {
const engine::Vector2 kReferenceResolution{1080, 1920};
constexpr const char* kFont = "Fonts/Main";
constexpr const char* kDisabledButton = "UI/button_stone";
constexpr float kRibbonHeight = 170;
constexpr int kRibbonFontSize = 60;
// The folded ends take this much of the ribbon's width.
constexpr float kRibbonEnds = 140;
const engine::Vector2 kRibbonCaptionOffset{0, 12};
const engine::Vector2 kCloseSize{110, 110};
const engine::Vector2 kCrossSize = kCloseSize * 0.55f;
const engine::Vector2 kCrossOffset{0, 5};
constexpr float kVideoGlyphSize = 64;
constexpr float kVideoGlyphMargin = 28;
const engine::Vector2 kListPanelPosition{0, -60};
constexpr float kListRibbonWidth = 740;
// In the root's units the list panel's top edge is at -60 + 1440 / 2 = 660, so a ribbon 170 high
// centred at 640 spans 555 to 725 and straddles that edge.
const engine::Vector2 kListRibbonPosition{0, 640};
// Relative to the panel's middle: 960 / 2 - 40 = 440 and 1440 / 2 - 40 = 680. The button is 110
// wide, so it starts at x 385 and clears the ribbon, which ends at 740 / 2 = 370.
const engine::Vector2 kListClosePosition{kListPanelSize.x / 2 - 40, kListPanelSize.y / 2 - 40};
}  // namespace

// The cast is unchecked, so go must carry a RectTransform, as the nodes made with CreateUI here
// do.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Node(std::string_view name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::string(name), parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* Picture(engine::GameObject* go, std::string_view sprite, bool sliced, engine::Color tint) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->SetType(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
    // A simple sprite keeps its own proportions inside the node's box, while a sliced one is meant
    // to be stretched to fill it.
    if (!sliced) image->SetPreserveAspect(true);
    image->SetColor(tint);
    return image;
}

engine::Image* Icon(std::string_view name, engine::Transform* parent, std::string_view sprite, engine::Vector2 size,
                    engine::Vector2 position) {
    return Picture(Node(name, parent, size, position), sprite);
}

engine::Text* Label(std::string_view name, engine::Transform* parent, std::string_view text, int fontSize, engine::Color color,
                    engine::Vector2 box, engine::Vector2 position, engine::TextAnchor anchor) {
    auto* label = Node(name, parent, box, position)->AddComponent<engine::Text>();
    label->SetFont(engine::Resources::LoadFont(kFont, fontSize));
    label->SetFontSize(fontSize);
    label->SetAlignment(anchor);
    label->SetColor(color);
    label->SetText(text);
    return label;
}

namespace {

// The face and its pressed and disabled looks; the button component goes on after them.
engine::GameObject* ButtonFace(std::string_view name, engine::Transform* parent, std::string_view sprite, engine::Vector2 size,
                               engine::Vector2 position) {
    engine::GameObject* go = Node(name, parent, size, position);
    engine::Image* face = Picture(go, sprite, true);
    auto* look = go->AddComponent<GButtonSprite>();
    look->TargetImage = face;
    look->DisabledSprite = engine::Resources::LoadSprite(kDisabledButton);
    go->AddComponent<GButtonScale>();
    return go;
}

// The caption sits on the face, above the button's lip, shifted right by indent.
void Caption(engine::GameObject* button, std::string_view caption, int fontSize, engine::Vector2 size, float indent = 0) {
    // The box leaves 20 units free at each side besides the indent. With size 400 × 120 and indent
    // 88 it is 272 wide and centred at 44, so it spans -92 to 180.
    Label("Caption", button->transform(), caption, fontSize, engine::Color::White(), {size.x - 40 - indent, size.y - 30},
          {indent / 2, 6});
}

}  // namespace

GButton* Button(std::string_view name, engine::Transform* parent, std::string_view sprite, engine::Vector2 size,
                engine::Vector2 position) {
    return ButtonFace(name, parent, sprite, size, position)->AddComponent<GButton>();
}

GButton* TextButton(std::string_view name, engine::Transform* parent, std::string_view sprite, std::string_view caption,
                    int fontSize, engine::Vector2 size, engine::Vector2 position) {
    GButton* button = Button(name, parent, sprite, size, position);
    Caption(button->gameObject(), caption, fontSize, size);
    return button;
}

GButtonReward* VideoButton(std::string_view name, engine::Transform* parent, std::string_view caption, int fontSize,
                           engine::Vector2 size, engine::Vector2 position, std::string_view reason) {
    // Starts from ButtonFace and not from Button, because GButtonReward takes the place of the
    // plain GButton on the node.
    engine::GameObject* go = ButtonFace(name, parent, "UI/button_orange", size, position);
    auto* button = go->AddComponent<GButtonReward>();
    button->Reward.Reason = reason;
    // Half the button's height, capped at 64: a button 120 high gets a glyph of 60, one 200 high
    // gets 64.
    float glyph = std::min(size.y * 0.5f, kVideoGlyphSize);
    // The glyph's left edge sits 28 units inside the face's: at width 400 and glyph 60 the centre
    // is -200 + 28 + 30 = -142.
    Icon("Video", go->transform(), "UI/video", {glyph, glyph}, {-size.x / 2 + kVideoGlyphMargin + glyph / 2, 8});
    // Indenting by glyph and margin starts the caption's box 20 units after the glyph, so the two
    // cannot overlap.
    Caption(go, caption, fontSize, size, glyph + kVideoGlyphMargin);
    return button;
}

void CloseButton(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* close = Node("Close", parent, kCloseSize, position);
    Picture(close, "UI/button_coral", true);
    Icon("Cross", close->transform(), "UI/close", kCrossSize, kCrossOffset);
    close->AddComponent<GButtonScale>();
    close->AddComponent<GButtonBack>();
}

PopupFrame Popup(std::string_view sceneName, engine::Vector2 panelSize, bool panel) {
    engine::GameObject* root = engine::GameObject::CreateUI(std::string(sceneName));
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    // Expand scales by the smaller of the two ratios: a 1080 × 2400 window has ratios 1 and 1.25,
    // so the scale is 1 and the canvas measures 1080 × 2400 units.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // Nothing may be added to the root before this node, which PopupFrame describes as the first
    // child.
    engine::GameObject* content = Node("Content", root->transform(), panelSize);
    content->AddComponent<engine::CanvasGroup>();
    if (panel) Picture(content, "UI/panel", true);
    return {root, content};
}

ListFrame ListPopup(std::string_view sceneName, std::string_view title) {
    PopupFrame frame = Popup(sceneName, kListPanelSize);
    Rect(frame.content)->SetAnchoredPosition(kListPanelPosition);
    CloseButton(frame.content->transform(), kListClosePosition);
    // Parented to the root and not to the content, so the content's group does not fade it; it
    // gets a group of its own below.
    engine::GameObject* header = Ribbon("Header", frame.root->transform(), title, kListRibbonWidth, kListRibbonPosition);
    return {frame.root, frame.content, header->AddComponent<engine::CanvasGroup>()};
}

engine::GameObject* Ribbon(std::string_view name, engine::Transform* parent, std::string_view title, float width,
                           engine::Vector2 position) {
    engine::GameObject* ribbon = Node(name, parent, {width, kRibbonHeight}, position);
    Picture(ribbon, "UI/ribbon", true);
    // The title's box is the ribbon less its folded ends: a ribbon 740 wide leaves 600 for the
    // text.
    Label("Title", ribbon->transform(), title, kRibbonFontSize, engine::Color::White(), {width - kRibbonEnds, kRibbonHeight - 40},
          kRibbonCaptionOffset);
    return ribbon;
}

}  // namespace screens::layout
