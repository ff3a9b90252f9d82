/*
 * Turns normalised time into tween progress. EaseValue settles both ends first, sends the flash
 * eases to FlashWave, and finds the others in a table of "in" curves, which Family runs as they
 * are, mirrored, or half and half. The table lookup relies on the enum listing in, out and in-out
 * together for each family, in the order of kFamilies.
 */
#include "platform/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Each family is written once as its "in" curve; out and in-out are derived from it.
using Curve = float (*)(float t, float strength, float period);

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InSine(float t, float, float) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t, float, float) { return Power(t, 2); }
float InCubic(float t, float, float) { return Power(t, 3); }
float InQuart(float t, float, float) { return Power(t, 4); }
float InQuint(float t, float, float) { return Power(t, 5); }
// At t = 0 this gives 2^-10, about 0.001, so the exact 0 comes from EaseValue's early return.
float InExpo(float t, float, float) { return std::exp2(10 * t - 10); }
float InCirc(float t, float, float) { return 1 - std::sqrt(1 - t * t); }

// Dips below zero before it rises: with the default strength, t = 0.5 gives about 0.338 - 0.425 =
// -0.088.
float InBack(float t, float strength, float) {
    float s = strength > 0 ? strength : kBackOvershoot;
    return (s + 1) * t * t * t - s * t * t;
}

float InElastic(float t, float strength, float period) {
    float a = strength > 1 ? strength : 1;
    float p = period > 0 ? period : 0.3f;
    // asin needs 1 / a to be at most 1, hence the lower limit on a. The shift makes the sine term
    // cancel the amplitude at t = 1, so the curve ends on 1 for larger amplitudes too.
    float shift = p / (2 * kPi) * std::asin(1 / a);
    float u = t - 1;
    return -(a * std::exp2(10 * u) * std::sin((u - shift) * 2 * kPi / p));
}

// Four parabolas that meet at height 1: at t = 1 / d the first gives 7.5625 / 7.5625 = 1, and the
// second gives 0.25 + 0.75.
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t, float, float) { return 1 - OutBounceCurve(1 - t); }

float Out(Curve in, float t, float strength, float period) { return 1 - in(1 - t, strength, period); }
// Squeezes the curve into the first half and its mirror image into the second: quad gives 0.125 at
// t = 0.25 and 0.875 at t = 0.75.
float InOut(Curve in, float t, float strength, float period) {
    if (t < 0.5f) return in(2 * t, strength, period) / 2;
    return 1 - in(2 - 2 * t, strength, period) / 2;
}

// Triangle wave over an odd number of half-waves, so it ends on the end value.
float FlashWave(float t, float strength) {
    // A strength of 2.5 gives 3 half-waves and 4 gives 5. With 3, t = 0.4 lies 0.2 into the
    // second, falling one, so the result is 0.8.
    int flashes = strength >= 1 ? static_cast<int>(std::ceil(strength)) : 1;
    if (flashes % 2 == 0) ++flashes;
    float s = t * static_cast<float>(flashes);
    float step = std::floor(s);
    float f = s - step;
    return static_cast<int>(step) % 2 == 0 ? f : 1 - f;
}

float Family(Curve in, int variant, float t, float strength, float period) {
    if (variant == 0) return in(t, strength, period);
    if (variant == 1) return Out(in, t, strength, period);
    return InOut(in, t, strength, period);
}

}  // namespace

float EaseValue(Ease ease, float t, float strength, float period) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    int index = static_cast<int>(ease);
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Flash) return FlashWave(t, strength);
    if (ease == Ease::InFlash) return FlashWave(t * t, strength);
    if (ease == Ease::OutFlash) return FlashWave(1 - (1 - t) * (1 - t), strength);
    static constexpr Curve kFamilies[] = {InSine, InQuad, InCubic, InQuart, InQuint,
                                          InExpo, InCirc, InBack, InElastic, InBounce};
    // OutCubic has index 8: 7 / 3 picks entry 2, InCubic, and 7 % 3 = 1 picks the out variant.
    int family = (index - 1) / 3;
    int variant = (index - 1) % 3;
    // In-out elastic stretches its period so the two halves ring alike.
    if (ease == Ease::InOutElastic && !(period > 0)) period = 0.45f;
    return Family(kFamilies[family], variant, t, strength, period);
}

}  // namespace engine
