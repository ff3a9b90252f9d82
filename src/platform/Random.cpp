#include "platform/Random.h"

#include <cmath>
#include <numbers>
#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

float Random::Value() { return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(Generator()); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

Vector2 Random::InsideUnitCircle() {
    // The square root spreads the points evenly over the area rather than bunching them
    // at the centre.
    float radius = std::sqrt(Value());
    float angle = Value() * 2.f * std::numbers::pi_v<float>;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

}  // namespace engine
