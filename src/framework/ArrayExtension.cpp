/*
 * Supplies the random indices behind the list picks, from one generator seeded by the device
 * unless Seed resets it.
 */
#include "framework/ArrayExtension.h"

#include "platform/Log.h"

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

size_t ArrayExtension::Index(size_t count) {
    // Needs count above 0: for 0, count - 1 would wrap to the largest size_t.
    return std::uniform_int_distribution<size_t>(0, count - 1)(Generator());
}

int ArrayExtension::RandomIndex(size_t count, int excludeIndex) {
    if (count == 0) return -1;
    int i = static_cast<int>(Index(count));
    // With a count of 1 this still returns the excluded index 0.
    if (i == excludeIndex) i = (i + 1) % static_cast<int>(count);
    return i;
}

void ArrayExtension::Seed(uint32_t seed) { Generator().seed(seed); }

void ArrayExtension::LogEmpty() { engine::Log::Error("ArrayExtension - Random\n\tstatus:empty_list"); }
