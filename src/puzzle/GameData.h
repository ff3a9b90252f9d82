#pragma once
// The game screen's argument: which level of which pack to play.
#include <cstdint>

namespace puzzle {

struct GameData {
    int32_t PackageIndex = 0;  // position in the pack catalogue
    int32_t LevelIndex = 0;    // position of the level in the pack
};

}  // namespace puzzle
