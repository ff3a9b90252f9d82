/*
 * Assembles popup object trees from small builders and finds their parts again by path. Root makes
 * the canvas and the stretched content object. Panel combines Node, Picture, Label and Button and
 * hands the close button back through a reference. FindObject serves the Find template in the
 * header, so the paths given to it must match the names used while building.
 */
#include "screens/StorePopupLayout.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GState.h"

namespace {

using engine::Vector2;

constexpr const char* kFont = "Fonts/Main";
const engine::Vector3 kPressedScale{0.95f, 0.95f, 1};
constexpr int kTitleFontSize = 38;
constexpr float kTitleHeight = 64;
constexpr float kTitleInset = 22;
const Vector2 kCloseSize{64, 64};
const Vector2 kCloseGlyphSize{34, 34};
constexpr float kCloseInset = 26;  // from the panel's corner to the button's middle

}  // namespace

engine::GameObject* StorePopupLayout::Root(const std::string& name, engine::GameObject*& content) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    // Expand scales by the smaller ratio. A 1080 × 1600 window gives 2 and about 1.67, so 1.67 is
    // used and the canvas becomes 648 × 960 units: the full reference area stays visible and the
    // spare room appears at the sides.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // GAnimationUtility takes child 0 of a popup's canvas as the content when it has no custom
    // shield, and fades the CanvasGroup on it. Content therefore has to stay the first child of
    // the root and keep that component.
    content = engine::GameObject::CreateUI("Content", root->transform());
    Rect(content)->Stretch();
    content->AddComponent<engine::CanvasGroup>();
    return root;
}

// The cast is unchecked: go must carry a RectTransform, as the objects made with CreateUI here do.
engine::RectTransform* StorePopupLayout::Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* StorePopupLayout::Node(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* StorePopupLayout::Picture(engine::GameObject* go, std::string_view sprite, bool sliced) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->SetRaycastTarget(false);
    if (sliced) {
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(kBorderScale);
    }
    return image;
}

engine::Text* StorePopupLayout::Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(engine::Resources::LoadFont(kFont, fontSize));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Call this after Picture, since the image is looked up now and Picture has turned its touches
// off. Without an image on go the button is still added, but nothing here makes it receive
// touches.
GButton* StorePopupLayout::Button(engine::GameObject* go) {
    if (auto* image = go->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* scale = go->AddComponent<GButtonScale>();
    scale->Target = go->transform();
    scale->m_ScaleTo = kPressedScale;
    return go->AddComponent<GButton>();
}

// Offsets count from the panel's middle with y upwards. For a 480 × 600 panel the title box is 480
// - 128 = 352 wide at y = 300 - 22 - 32 = 246, and the close button sits at (214, 274). Taking the
// button's width off twice keeps the title centred and clear of it: the title ends at 176, the
// button starts at 182.
engine::GameObject* StorePopupLayout::Panel(engine::Transform* content, Vector2 size, std::string_view title, GButton*& close) {
    engine::GameObject* panel = Node("Panel", content, size);
    Picture(panel, "UI/panel", true);
    Label(Node("Title", panel->transform(), {size.x - 2 * kCloseSize.x, kTitleHeight}, {0, size.y / 2 - kTitleInset - kTitleHeight / 2}),
          title, kTitleFontSize);
    engine::GameObject* button = Node("Close", panel->transform(), kCloseSize, {size.x / 2 - kCloseInset, size.y / 2 - kCloseInset});
    Picture(button, "UI/button_coral", true);
    // The cross lies over the button but takes no touches, so a press on it still reaches the
    // button's own picture.
    Picture(Node("Cross", button->transform(), kCloseGlyphSize, {0, 3}), "UI/close");
    close = Button(button);
    return panel;
}

// Only a missing object is logged. When the object exists without the wanted component, Find
// returns null silently, so callers have to check the result in both cases.
engine::GameObject* StorePopupLayout::FindObject(GState* state, const std::string& path) {
    engine::Transform* t = state->transform()->Find(path);
    if (!t) engine::Log::Error("StorePopupLayout - " + state->gameObject()->Name() + " has no " + path);
    return t ? t->gameObject() : nullptr;
}
