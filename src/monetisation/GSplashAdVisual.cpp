/*
 * Builds the splash cover in code instead of loading it from an asset. RegisterTemplate ties Build
 * to the template path, and GSplashAd later gets the finished object through that path. The root
 * carries the canvas and the group whose alpha is faded, so the background and the line of text
 * fade together as its children.
 */
#include "monetisation/GSplashAdVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace {

// Above every screen, popup and the loading overlay, below the ad itself.
constexpr int kCanvasOrder = 32100;
// Layout units, not pixels: on a 2160 by 3840 screen both sides are twice the reference, so the
// text of size 64 is drawn at 128 pixels.
const engine::Vector2 kReferenceResolution{1080, 1920};
const engine::Color kCream = engine::Color::Hex(0xfff6e6);
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
constexpr int kFontSize = 64;
constexpr const char* kLine = "Advertisement";

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("SplashAd", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCanvasOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    root->AddComponent<engine::CanvasGroup>();

    engine::GameObject* cover = engine::GameObject::CreateUI("Cover", root->transform());
    Rect(cover)->Stretch();
    cover->AddComponent<engine::Image>()->SetColor(kCream);

    engine::GameObject* line = engine::GameObject::CreateUI("Line", root->transform());
    Rect(line)->Stretch();
    auto* text = line->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", kFontSize));
    text->SetFontSize(kFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(kCocoa);
    text->SetText(kLine);
    // The text is stretched over the whole screen, so it would otherwise take touches across all
    // of it.
    text->SetRaycastTarget(false);

    // Added after the CanvasGroup, because Awake looks the group up on this same object. GSplashAd
    // takes a null Group() as having no cover and opens the ad without one.
    root->AddComponent<GSplashAdVisual>();
    // Stays hidden until IEShowVisual activates it for the fade.
    root->SetActive(false);
    return root;
}

}  // namespace

void GSplashAdVisual::Awake() { group_ = GetComponent<engine::CanvasGroup>(); }

void GSplashAdVisual::RegisterTemplate() { engine::Resources::RegisterTemplate(GTemplateDefine::SPLASH_AD_VISUAL_PATH, Build); }
