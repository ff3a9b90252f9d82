#include "monetisation/GIAPVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace {

const engine::Vector2 kReferenceResolution{1080, 1920};
const engine::Color kDimColor{0.f, 0.f, 0.f, 0.55f};
const engine::Vector2 kPanelSize{700, 220};
const engine::Color kTextColor = engine::Color::Hex(0x4a3a2a);
constexpr int kFontSize = 56;

engine::RectTransform* RectOf(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("IAP", parent);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(GIAPVisual::kCanvasOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);

    engine::GameObject* dim = engine::GameObject::CreateUI("Dim", root->transform());
    RectOf(dim)->Stretch();
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetSprite(engine::Resources::LoadSprite("UI/white"));
    dimImage->SetColor(kDimColor);

    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
    RectOf(panel)->SetSizeDelta(kPanelSize);
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->SetSprite(engine::Resources::LoadSprite("UI/panel"));
    panelImage->SetType(engine::Image::Type::Sliced);

    engine::GameObject* line = engine::GameObject::CreateUI("Text", panel->transform());
    RectOf(line)->Stretch();
    auto* text = line->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", kFontSize));
    text->SetFontSize(kFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(kTextColor);
    text->SetRaycastTarget(false);

    root->AddComponent<GIAPVisual>()->Text = text;
    root->SetActive(false);
    return root;
}

}  // namespace

void GIAPVisual::RegisterTemplate() { engine::Resources::RegisterTemplate(GTemplateDefine::IAP_VISUAL_PATH, Build); }

void GIAPVisual::ShowLoading() { Show(GTemplateDefine::IAP_LOADING); }
void GIAPVisual::ShowFailPurchase() { Show(GTemplateDefine::IAP_FAIL); }
void GIAPVisual::ShowPending() { Show(GTemplateDefine::IAP_PENDING); }

void GIAPVisual::Show(const char* text) {
    if (Text) Text->SetText(text);
}
