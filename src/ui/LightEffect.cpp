/*
 * Runs a timer that restarts a grow-and-shrink tween pair at a random offset from the position
 * read in Start.
 */
#include "ui/LightEffect.h"

#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Tween.h"

void LightEffect::Start() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    rect->SetLocalScale(engine::Vector3::Zero());
    // Drawn before the counter, which then starts anywhere inside the new period, so several
    // sparkles do not pop in step.
    loopTime = engine::Random::Range(loopTime, loopTime * 1.5f);
    timeCounter = engine::Random::Range(0.f, loopTime);
    originalPos_ = rect->AnchoredPosition();
}

void LightEffect::Update() {
    timeCounter += engine::Time::DeltaTime();
    if (timeCounter <= loopTime) return;
    timeCounter = 0;
    Sparkle();
}

void LightEffect::Sparkle() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    engine::Tweens::Kill(rect);
    rect->SetLocalScale(engine::Vector3::Zero());
    rect->SetAnchoredPosition(originalPos_ + engine::Random::InsideUnitCircle() * randomRange);
    engine::DOScale(rect, engine::Random::Range(minSize, maxSize), duration).SetRealtime();
    // Waits out the growth: at 0.7 s each, the sparkle is gone after 1.4 s.
    engine::DOScale(rect, 0.f, duration).SetDelay(duration).SetRealtime();
}
