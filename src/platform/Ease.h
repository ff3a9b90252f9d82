#pragma once
// Easing curves for tweens: map the normalised time of a tween (0 … 1) to its progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween lands
// on its end value to the bit.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // The value flashes between start and end; in-flash speeds the flashes up, out-flash
    // slows them down.
    Flash, InFlash, OutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// strength: overshoot of the back curves (default 1.70158), amplitude of the elastic
// curves (at least 1), number of flashes of the flash curves (rounded up to an odd count,
// default 1). period: period of the elastic curves (default 0.3, 0.45 for in-out).
// Zero picks the default. t outside 0 … 1 is clamped.
float EaseValue(Ease ease, float t, float strength = 0, float period = 0);

}  // namespace engine
