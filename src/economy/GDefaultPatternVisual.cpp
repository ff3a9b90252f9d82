/*
 * Builds the objects the default flight draws with and hands out pooled icons and particles.
 * RegisterTemplates ties three paths to builder functions; BuildVisual loads the icon and particle
 * templates by path, so those two must be registered before it runs. The pools are made on first
 * request, and MatchCanvas has to run before a burst measures or places anything on this canvas.
 */
#include "economy/GDefaultPatternVisual.h"

#include "economy/GPanelCurrency.h"
#include "framework/GTemplateDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Tween.h"

namespace {

constexpr const char* kIconPath = "Prefabs/CurrencyEffectPattern/Icon";
constexpr const char* kParticlePath = "Prefabs/CurrencyEffectPattern/Particle";
const engine::Vector2 kReferenceResolution{1080, 1920};
const engine::Vector2 kIconSize{100, 100};
const engine::Vector2 kSparkSize{46, 46};
const engine::Vector2 kParticleDuration{0.35f, 0.6f};

// The cast is unchecked, so it suits only objects made by CreateUI, whose transform is a
// RectTransform.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::Image* AddImage(engine::GameObject* go, const char* sprite, engine::Vector2 size) {
    Rect(go)->SetSizeDelta(size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    // Icons fly above the screens, so they must not catch touches meant for the controls below.
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* BuildIcon(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Image", parent);
    AddImage(go, "UI/coin", kIconSize);
    return go;
}

engine::GameObject* BuildParticle(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("CustomParticle", parent);
    // The root has no size of its own; the picture is on the child Spark, which is also the rect
    // the particle is given.
    Rect(go)->SetSizeDelta({0, 0});
    engine::GameObject* spark = engine::GameObject::CreateUI("Spark", go->transform());
    AddImage(spark, "UI/star", kSparkSize);
    auto* particle = go->AddComponent<CustomPartical>();
    particle->duration = kParticleDuration;
    particle->rect = Rect(spark);
    return go;
}

// A hidden copy of a template under parent, to be pooled.
engine::GameObject* HiddenCopy(const char* path, engine::Transform* parent) {
    const engine::Template* t = engine::Resources::LoadTemplate(path);
    // When no template is found the result is null, and BuildVisual leaves the matching field
    // empty.
    engine::GameObject* go = t ? engine::Instantiate(*t, parent) : nullptr;
    if (!go) return nullptr;
    go->SetName(t->Name());
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildVisual(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("Default", parent);
    auto* visual = root->AddComponent<GDefaultPatternVisual>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(GDefaultPatternVisual::kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // A starting value: MatchCanvas copies the counter's scaler settings over it when the counter
    // has a scaler.
    scaler->SetReferenceResolution(kReferenceResolution);
    visual->Canvas = canvas;
    visual->CanvasScaler = scaler;
    visual->Center = Rect(engine::GameObject::CreateUI("Center", root->transform()));
    if (engine::GameObject* icon = HiddenCopy(kIconPath, root->transform())) visual->Image = icon->GetComponent<engine::Image>();
    if (engine::GameObject* particle = HiddenCopy(kParticlePath, root->transform()))
        visual->CustomParticle = particle->GetComponent<CustomPartical>();
    visual->CoinAppear = engine::Resources::LoadAudioClip("Audio/coin_appear");
    visual->CoinGet = engine::Resources::LoadAudioClip("Audio/coin_get");
    visual->SpriteCoin = engine::Resources::LoadSprite("UI/coin");
    visual->SpriteStar = engine::Resources::LoadSprite("UI/star");
    return root;
}

}  // namespace

GPoolList<engine::Image>& GDefaultPatternVisual::ImagePool() {
    if (!imagePool_) {
        if (Image) Image->gameObject()->SetActive(false);
        // A hidden icon may still be on an older flight: that one counts it as landed
        // before the icon is shown again.
        imagePool_ = std::make_unique<GPoolList<engine::Image>>(Image.Get(), GPoolList<engine::Image>::Callback{},
                                                                [](engine::Image* icon) {
                                                                    // Fly sets this transform as its flight's target, so
                                                                    // the kill finds that flight and its OnKill runs
                                                                    // Land for the older burst. This must come before
                                                                    // the icon is reused, or the old tween would go on
                                                                    // moving it and hide it on ending.
                                                                    engine::Tweens::Kill(icon->transform());
                                                                    icon->SetEnabled(false);
                                                                });
    }
    return *imagePool_;
}

GPoolList<CustomPartical>& GDefaultPatternVisual::CustomParticlePool() {
    // The template needs no hiding here, as HiddenCopy has already done it.
    if (!customParticlePool_) customParticlePool_ = std::make_unique<GPoolList<CustomPartical>>(CustomParticle.Get());
    return *customParticlePool_;
}

// Runs for each burst, since one counter may sit on a different canvas from the next.
void GDefaultPatternVisual::MatchCanvas(GPanelCurrency& panel) {
    if (engine::CanvasScaler* from = panel.CanvasScaler(); from && CanvasScaler) CanvasScaler->CopySettings(*from);
    engine::Canvas* counter = panel.Image ? panel.Image->canvas() : nullptr;
    // The counter may sit on a nested canvas; render mode and camera are taken from the root one.
    if (counter) counter = counter->RootCanvas();
    if (!Canvas) return;
    if (counter) {
        Canvas->SetRenderMode(counter->GetRenderMode());
        Canvas->SetWorldCamera(counter->WorldCamera());
    }
    // Comes last so that the layout reflects the new scaler settings, mode and camera before icons
    // are placed.
    Canvas->UpdateLayout();
}

void GDefaultPatternVisual::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kIconPath, BuildIcon);
    engine::Resources::RegisterTemplate(kParticlePath, BuildParticle);
    engine::Resources::RegisterTemplate(GTemplateDefine::CURRENCY_EFFECT_DEFAULT_PATTERN_PATH, BuildVisual);
}
