/*
 * Assembles a status overlay on a root the caller supplies: canvas and scaler go on the root
 * itself, with a dim and a centred panel below it and one text stretched over the panel. The text
 * comes back without wording, so the caller sets the string and keeps the pointer if it will
 * change.
 */
#include "ui/GOverlayPanel.h"

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace {

const engine::Vector2 kReferenceResolution{1080, 1920};
// Black at 55% opacity, so a white spot of the game still shows at 45% brightness.
const engine::Color kDimColor{0.f, 0.f, 0.f, 0.55f};
// In reference units: on a canvas 1080 wide, the panel leaves 230 free on each side.
const engine::Vector2 kPanelSize{620, 220};
const engine::Color kTextColor = engine::Color::Hex(0x4a3a2a);
constexpr int kFontSize = 56;

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

}  // namespace

engine::Text* GOverlayPanel::Build(engine::GameObject* root, int canvasOrder, const char* textName) {
    root->AddComponent<engine::Canvas>()->SetSortingOrder(canvasOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // A 540 x 1920 window has ratios 0.5 and 1, so the scale is 0.5 and the panel is 310 pixels
    // wide.
    scaler->SetReferenceResolution(kReferenceResolution);
    // The smaller of the width and height ratios: the panel fits narrow and wide windows alike.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);

    // Created before the panel because later siblings draw on top; the other way round the panel
    // would be dimmed too.
    engine::GameObject* dim = engine::GameObject::CreateUI("Dim", root->transform());
    Rect(dim)->Stretch();
    // Its raycast target is left on, which is how the dim keeps touches from the game below.
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetSprite(engine::Resources::LoadSprite("UI/white"));
    dimImage->SetColor(kDimColor);

    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
    Rect(panel)->SetSizeDelta(kPanelSize);
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->SetSprite(engine::Resources::LoadSprite("UI/panel"));
    panelImage->SetType(engine::Image::Type::Sliced);

    engine::GameObject* line = engine::GameObject::CreateUI(textName, panel->transform());
    Rect(line)->Stretch();
    auto* text = line->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", kFontSize));
    text->SetFontSize(kFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(kTextColor);
    return text;
}
