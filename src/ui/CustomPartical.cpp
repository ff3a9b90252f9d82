/*
 * Plays one particle by running its shrink, drift and turn tweens side by side for the same random
 * time, then deactivates the object. A particle can be played again, so each start first clears
 * what the last one left behind.
 */
#include "ui/CustomPartical.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"

void CustomPartical::InitAndPlay(engine::Vector3 position) {
    engine::RectTransform* moving = rect.Get();
    // A tween left from an earlier play would go on moving the particle, and its completion would
    // hide it in the middle of the new one.
    engine::Tweens::Kill(transform());
    if (moving) engine::Tweens::Kill(moving);
    // The previous play shrank the scale to 0, so without this a reused particle would stay
    // invisible.
    transform()->SetLocalScale(engine::Vector3::One());
    transform()->SetPosition(position);

    float seconds = engine::Random::Range(duration.x, duration.y);
    engine::Tween shrink = engine::DOScale(transform(), 0.f, seconds).SetEase(engine::Ease::InSine);
    // With nothing to move, the shrink tween has to do the hiding; otherwise the drift's
    // completion does it.
    if (!moving) {
        shrink.OnComplete([this] { gameObject()->SetActive(false); });
        return;
    }
    engine::Vector2 direction = Direction(engine::Random::InsideUnitCircle());
    engine::DOAnchorPos(moving, direction * kTravel, seconds).SetRelative().OnComplete([this] { gameObject()->SetActive(false); });
    engine::DOLocalRotateZ(moving, static_cast<float>(engine::Random::Range(10, 60)), seconds).SetRelative();
}

engine::Vector2 CustomPartical::Direction(engine::Vector2 v) {
    float length = v.Magnitude();
    // Written as a negated comparison so that a NaN length also takes the fallback. For {3, 4} the
    // length is 5 and the result {0.6, 0.8}.
    if (!(length > 1e-6f)) return {0, 1};
    return v / length;
}
