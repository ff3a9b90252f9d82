/*
 * Provides the pieces from which scene builders put a screen together. BuildScreenRoot comes first
 * and gives the canvas with its "Content" child, below which the other nodes are hung. AddPicture,
 * AddText and AddButton put components on a node the caller has already made, while AddBackdrop
 * makes its own. Pictures and texts ignore touches, and AddButton turns them on again for its
 * face.
 */
#include "screens/ScreenLayout.h"

#include "platform/AspectRatioFitter.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"

namespace screens {

namespace {
const engine::Vector2 kReferenceResolution{1080, 1920};
constexpr const char* kFont = "Fonts/Main";
}  // namespace

engine::GameObject* BuildScreenRoot(const std::string& name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // PlaceholderPage fetches this child by index 0, so nothing may be added to the root before
    // it.
    Rect(engine::GameObject::CreateUI("Content", root->transform()))->Stretch();
    return root;
}

// Valid only for nodes that carry a RectTransform; the cast does not check.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* AddPicture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool sliced) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Image* AddBackdrop(engine::Transform* parent, const std::string& sprite) {
    engine::GameObject* go = engine::GameObject::CreateUI("Background", parent);
    engine::Image* image = AddPicture(go, sprite);
    auto* fitter = go->AddComponent<engine::AspectRatioFitter>();
    // The ratio comes from the sprite's own area, 1080 × 1920 giving 0.5625. With no sprite or a
    // zero height the fitter keeps the ratio it started with, and nothing is divided by zero.
    if (const auto& picture = image->GetSprite()) {
        engine::Rect area = picture->TextureRect();
        if (area.height > 0) fitter->SetAspectRatio(area.width / area.height);
    }
    return image;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(engine::Resources::LoadFont(kFont, fontSize));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

GButton* AddButton(engine::GameObject* go, const std::string& sprite, engine::Color color) {
    // AddPicture has just turned touches off, and without a raycast target the face would receive
    // no press.
    AddPicture(go, sprite, color, true)->SetRaycastTarget(true);
    go->AddComponent<GButtonScale>();
    return go->AddComponent<GButton>();
}

}  // namespace screens
