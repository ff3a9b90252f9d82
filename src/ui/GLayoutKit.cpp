/*
 * Builds interface objects for the scene builders: each helper creates an object, or dresses one
 * it is given, and returns a pointer for further changes. A builder starts with ScreenRoot, hangs
 * Node and Fill objects under the content it hands back, then adds pictures, texts and buttons to
 * them. Nothing is remembered between calls. The one order to keep is picture first, button
 * second, because the press helper works on the picture it finds.
 */
#include "ui/GLayoutKit.h"

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"

namespace {
constexpr const char* kFont = "Fonts/Main";
const engine::Vector3 kPressedScale{0.96f, 0.96f, 1};
}  // namespace

engine::GameObject* GLayoutKit::ScreenRoot(const std::string& name, engine::GameObject*& content) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    content = Fill("Content", root->transform());
    return root;
}

// The cast is unchecked: go must carry a RectTransform, as the objects made here with CreateUI do.
engine::RectTransform* GLayoutKit::Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* GLayoutKit::Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* GLayoutKit::Fill(const std::string& name, engine::Transform* parent, float left, float bottom, float right,
                                     float top) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->Stretch(left, bottom, right, top);
    return go;
}

engine::Image* GLayoutKit::Picture(engine::GameObject* go, std::string_view sprite, engine::Color color, bool sliced,
                                   float borderScale) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->SetColor(color);
    // A decoration must not swallow touches meant for what lies under it. Pressable turns this
    // back on.
    image->SetRaycastTarget(false);
    if (sliced) {
        image->SetType(engine::Image::Type::Sliced);
        // A borderScale of 2 draws the borders at half their width. A plain picture ignores the
        // value.
        image->SetPixelsPerUnitMultiplier(borderScale);
    }
    return image;
}

engine::Text* GLayoutKit::Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color,
                                engine::TextAnchor alignment) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetFont(engine::Resources::LoadFont(kFont, fontSize));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

GButton* GLayoutKit::Button(engine::GameObject* go, engine::Transform* target) {
    Pressable(go, target);
    return go->AddComponent<GButton>();
}

void GLayoutKit::Pressable(engine::GameObject* go, engine::Transform* target) {
    // An object without a picture is passed over silently, and a Picture added later would stay
    // deaf to touches.
    if (auto* image = go->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* scale = go->AddComponent<GButtonScale>();
    // Touches stay on go even when another transform does the shrinking. At 0.96 a button 200 wide
    // shows 192 wide while pressed.
    scale->Target = target ? target : go->transform();
    scale->m_ScaleTo = kPressedScale;
}
