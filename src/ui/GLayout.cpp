/*
 * Small helpers for building screens in code. ScreenCanvas prepares a root, Node adds a sized
 * child under it, and Picture or Label gives that child something to draw. Each returns or fills
 * plain engine objects and keeps no state of its own.
 */
#include "ui/GLayout.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace GLayout {

namespace {
constexpr const char* kFont = "Fonts/Main";
}  // namespace

// The object must have been created as a UI object, as Node does: the cast is unchecked, and a
// plain transform would be misread.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

void ScreenCanvas(engine::GameObject* root, engine::Camera* camera, engine::Vector2 reference) {
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Without a camera the canvas keeps its default render mode.
    if (camera) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
}

engine::GameObject* Node(std::string_view name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::string(name), parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    return go;
}

engine::Image* Picture(engine::GameObject* go, std::string_view sprite, bool sliced) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(std::string(sprite)));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    // Pictures and labels take no taps, so they don't cover a button beneath them; an image that
    // must react has to turn this on again.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(engine::GameObject* go, std::string_view text, int fontSize, engine::Color color) {
    auto* label = go->AddComponent<engine::Text>();
    // The font is loaded at the same size the label is set to, so change both together.
    label->SetFont(engine::Resources::LoadFont(kFont, fontSize));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

}  // namespace GLayout
