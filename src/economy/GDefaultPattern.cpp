/*
 * Splits a currency total over a number of icons, flies them from a source to the counter and
 * reports each one's share as it lands. Spawn starts the IESpawn coroutine, which fills a shared
 * Burst, waits a frame and calls Fly per icon; each flight ends in Land, which counts the icon and
 * fires the callbacks. The flights' end callbacks keep the Burst alive. Paths that cannot animate
 * still report the full total and complete.
 */
#include "economy/GDefaultPattern.h"

#include "economy/GDefaultPatternVisual.h"
#include "economy/GPanelCurrency.h"
#include "framework/ComponentExtension.h"
#include "framework/GameDefine.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/TweenSequence.h"
#include "ui/GAudio.h"

namespace {

constexpr float kBurstUnits = 100;
constexpr float kStartScale = 2;
constexpr int kParticlesPerLanding = 3;
constexpr float kCoinAppearVolume = 1;
constexpr float kCoinGetVolume = 0.7f;

void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (GAudio* audio = GAudio::Instance()) audio->PlaySfx(clip, volume, 1);
}

}  // namespace

// One spawn's icons in the air: how many have landed and what each one reports.
struct GDefaultPattern::Burst {
    // May be destroyed while icons fly, so Fly and Land resolve it again each time.
    engine::Ref<GDefaultPatternVisual> visual;
    bool coin = false;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Vector2 size;
    // World position read once per spawn; a counter that moves later is not followed.
    engine::Vector3 target;
    int32_t count = 0;
    int32_t landed = 0;
    int32_t share = 0;
    int32_t lastShare = 0;
    std::function<void(int32_t)> onProcess;
    Action complete;
};

GDefaultPattern::GDefaultPattern()
    : template_(engine::Resources::LoadTemplate(GTemplateDefine::CURRENCY_EFFECT_DEFAULT_PATTERN_PATH)) {}

// Steps by size: 100 gives 5 icons, 101 gives 9, 11000 gives 20 and 11001 gives 25. Below 5 each
// unit has its own icon, and zero or less still gives one, so Share never divides by zero and Land
// still completes. For 101 the share is 101 / 9 = 11 and the last carries 101 - 8 * 11 = 13.
int32_t GDefaultPattern::IconCount(int32_t total) {
    if (total > 11000) return kMaxIcons;
    if (total > 5000) return 20;
    if (total > 900) return 15;
    if (total > 100) return 9;
    if (total < 5) return total < 1 ? 1 : total;
    return 5;
}

GDefaultPatternVisual* GDefaultPattern::Instance() {
    if (!m_Instance) m_Instance = ComponentExtension::CreateInstance<GDefaultPatternVisual>(template_);
    return m_Instance.Get();
}

void GDefaultPattern::Spawn(int32_t total, engine::Transform* from, GPanelCurrency* panelCurrency, GCurrencyEffectPool*,
                            std::function<void(int32_t)> onProcess, Action complete) {
    GUpdateManager* host = GUpdateManager::Instance();
    // Without an active host to run the coroutine, the grant is reported whole and at once.
    if (!host || !host->IsActiveAndEnabled()) {
        GActionExtension::Execute(onProcess, total);
        GActionExtension::Execute(complete);
        return;
    }
    host->StartCoroutine(IESpawn(total, from, panelCurrency, std::move(onProcess), std::move(complete)));
}

// Takes the callbacks by value and the two objects as Refs, because the body resumes a frame
// later, when Spawn has returned and either object may have been destroyed.
engine::Sequence GDefaultPattern::IESpawn(int32_t total, engine::Ref<engine::Transform> from,
                                          engine::Ref<GPanelCurrency> panel, std::function<void(int32_t)> onProcess,
                                          Action complete) {
    // 1. The visual, made once.
    GDefaultPatternVisual* visual = Instance();
    engine::Image* counterIcon = panel ? panel->Image.Get() : nullptr;
    if (!visual || !counterIcon) {
        GActionExtension::Execute(onProcess, total);
        GActionExtension::Execute(complete);
        co_return;
    }

    // 2. What the icons look like and where they go.
    auto burst = std::make_shared<Burst>();
    burst->visual = visual;
    burst->coin = panel->CurrencyName == GameDefine::CURRENCY_NAME_COIN;
    burst->sprite = counterIcon->GetSprite();
    if (burst->coin) burst->sprite = visual->SpriteCoin;
    else if (panel->CurrencyName == GameDefine::CURRENCY_NAME_STAR) burst->sprite = visual->SpriteStar;
    burst->size = counterIcon->rectTransform()->Size();
    // The layout is brought up to date first, or the position read below could be stale.
    if (engine::Canvas* canvas = counterIcon->canvas()) canvas->RootCanvas()->UpdateLayout();
    burst->target = counterIcon->transform()->Position();

    // 3. How many icons, and their shares.
    burst->count = IconCount(total);
    burst->share = Share(total);
    burst->lastShare = LastShare(total);
    burst->onProcess = std::move(onProcess);
    burst->complete = std::move(complete);

    // 4–5. The counter's scale, given a frame to take effect.
    visual->MatchCanvas(*panel);
    co_await engine::NextFrame();

    // 6. The source and the burst's reach: 100 layout units there, in world units.
    visual = burst->visual.Get();
    // The visual may have gone during the wait. Land then runs once per icon with no picture, so
    // the shares still add up.
    if (!visual) {
        for (int i = 0; i < burst->count; ++i) Land(*burst, {});
        co_return;
    }
    engine::Vector3 source = from ? from->Position() : visual->Center->Position();
    float radius = kBurstUnits;
    // The hidden icon template serves as a ruler: put at the source and moved 100 local units, its
    // change in world x is the radius. Where one unit measures 0.01 in the world, the radius is 1.
    if (engine::Image* probe = visual->Image.Get()) {
        engine::Transform* t = probe->transform();
        t->SetPosition(source);
        engine::Vector3 at = t->Position();
        t->SetLocalPosition(t->LocalPosition() + engine::Vector3{kBurstUnits, 0, 0});
        radius = t->Position().x - at.x;
    }
    if (burst->coin) PlaySfx(visual->CoinAppear, kCoinAppearVolume);

    // 7. The icons.
    for (int i = 0; i < burst->count; ++i) Fly(burst, i, source, radius);
}

void GDefaultPattern::Fly(const std::shared_ptr<Burst>& burst, int i, engine::Vector3 source, float radius) {
    GDefaultPatternVisual* visual = burst->visual.Get();
    engine::Image* icon = visual ? visual->ImagePool().Spawn() : nullptr;
    if (!icon) {
        Land(*burst, {});
        return;
    }
    engine::Transform* t = icon->transform();
    icon->SetSprite(burst->sprite);
    icon->rectTransform()->SetSizeDelta(burst->size);
    t->SetLocalScale({kStartScale, kStartScale, kStartScale});
    t->SetPosition(source);
    icon->SetEnabled(true);

    engine::Vector2 p = engine::Random::InsideUnitCircle();
    engine::Vector3 scatter{source.x + radius * p.x, source.y + radius * p.y, source.z};
    // Later icons fly longer, which staggers the landings: icon 0 takes 0.3 + 0.5 = 0.8 s and icon
    // 24 takes 1.5 + 1.22 = 2.72 s, a step of 0.08 s per icon.
    float out = 0.3f + 0.05f * static_cast<float>(i), in = 0.5f + 0.03f * static_cast<float>(i);
    engine::TweenSequence flight = engine::TweenSequence::Create();
    flight.Append(engine::DOMove(t, scatter, out).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOMove(t, burst->target, in).SetEase(engine::Ease::InCirc))
        .Join(engine::DOScale(t, 1.f, in));
    // Whether it arrives or is cut short, an icon that leaves the air has landed.
    engine::Ref<engine::Transform> ref(t);
    // The transform is set as the target so that the icon pool can kill a running flight by it;
    // the capture keeps the burst alive until then.
    flight.SetRealtime().SetTarget(t).OnKill([burst, ref] { Land(*burst, ref); });
}

void GDefaultPattern::Land(Burst& burst, engine::Ref<engine::Transform> icon) {
    // 8. Hide the icon, puff at the counter, report the share; the last one completes.
    ++burst.landed;
    GDefaultPatternVisual* visual = burst.visual.Get();
    if (engine::Transform* t = icon.Get()) t->gameObject()->SetActive(false);
    if (visual) {
        for (int k = 0; k < kParticlesPerLanding; ++k)
            if (CustomPartical* particle = visual->CustomParticlePool().Spawn()) particle->InitAndPlay(burst.target);
        if (burst.coin) PlaySfx(visual->CoinGet, kCoinGetVolume);
    }
    // Goes by the number landed, not the icon's index, so whichever lands last carries the
    // remainder, and complete follows its report.
    bool last = burst.landed == burst.count;
    GActionExtension::Execute(burst.onProcess, last ? burst.lastShare : burst.share);
    if (last) GActionExtension::Execute(burst.complete);
}
