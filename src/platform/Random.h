#pragma once
// Random numbers for effects and layouts: one shared generator, which tests seed to make
// a run repeatable.
#include <cstdint>

#include "platform/Math.h"

namespace engine {

class Random {
public:
    // Uniform in [0, 1].
    static float Value();
    // Uniform in [min, max] (either order).
    static float Range(float min, float max);
    // Uniform whole number in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform in the disc of radius 1.
    static Vector2 InsideUnitCircle();
    static void Seed(uint32_t seed);
};

}  // namespace engine
