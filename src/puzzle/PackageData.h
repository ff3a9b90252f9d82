#pragma once
// The pack page's argument: the pack just finished and its last level, given by the game
// screen when a pack ends, so the page can animate that pack's last step and reward it.
#include <cstdint>

namespace puzzle {

struct PackageData {
    int32_t PackageIndex = 0;
    int32_t LevelIndex = 0;
};

}  // namespace puzzle
