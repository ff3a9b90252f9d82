#include "ui/GLoadingVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/GSceneCamera.h"

namespace {

// Above every stacked screen and popup, below the fade overlay.
constexpr int kCanvasOrder = 30000;
const engine::Vector2 kReferenceResolution{1080, 1920};
const engine::Color kDimColor{0.f, 0.f, 0.f, 0.55f};
const engine::Vector2 kPanelSize{620, 220};
const engine::Color kTextColor = engine::Color::Hex(0x4a3a2a);
constexpr int kFontSize = 56;
constexpr const char* kInitialText = "LOADING";

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

void Build(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::CreateUI(GTemplateDefine::LOADING_SCENE_NAME);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCanvasOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    // The smaller of the width and height ratios: the panel fits narrow and wide windows alike.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<GSelfOrderElement>();

    engine::GameObject* dim = engine::GameObject::CreateUI("Dim", root->transform());
    Rect(dim)->Stretch();
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetSprite(engine::Resources::LoadSprite("UI/white"));
    dimImage->SetColor(kDimColor);

    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
    Rect(panel)->SetSizeDelta(kPanelSize);
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->SetSprite(engine::Resources::LoadSprite("UI/panel"));
    panelImage->SetType(engine::Image::Type::Sliced);

    engine::GameObject* status = engine::GameObject::CreateUI("TextStatus", panel->transform());
    Rect(status)->Stretch();
    auto* text = status->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", kFontSize));
    text->SetFontSize(kFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(kTextColor);
    text->SetText(kInitialText);

    root->AddComponent<GLoadingVisual>();
}

}  // namespace

void GLoadingVisual::InitializeView() { TextStatus = GetComponentInChildren<engine::Text>(true); }

void GLoadingVisual::UpdateStatus(const std::string& status) {
    if (TextStatus) TextStatus->SetText(status);
}

void GLoadingVisual::RegisterScene() { engine::SceneManager::RegisterBuilder(GTemplateDefine::LOADING_SCENE_NAME, Build); }
