#pragma once
// Cuts a hexagon board into connected pieces. Everything follows from the inputs and the
// seed, so a recipe always produces the same level.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

enum class Outline { Full, Rounded, Ellipse, Hexagon, Notched };

struct LevelParams {
    int width = 5;
    int height = 4;
    int pieces = 3;
    int minSize = 1;
    int maxSize = 6;
    int hinder = 0;  // blocked cells inside the board
    Outline outline = Outline::Full;
    uint64_t seed = 1;
};

struct GeneratedLevel {
    int width = 0;
    int height = 0;
    int32_t randomSeed = 0;
    std::vector<std::vector<int>> pieces;  // cell indices, anchor first
    std::vector<int> index;                 // tray order
    std::vector<int> hinder;
    int attempts = 0;
};

Outline OutlineFromName(const std::string& name);

// Tries seeds derived from params.seed until the cut meets the size range and the pieces
// fit one of the tray grids; false when none does within the attempt budget.
bool GenerateLevel(const LevelParams& params, GeneratedLevel& out);

}  // namespace tools
