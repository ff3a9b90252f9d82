#pragma once
// Occupancy record of one grid cell of the board or of the tray, and the four roles in
// which every piece exists.
#include <vector>

#include "platform/Math.h"

namespace puzzle {

struct BoardInfo {
    engine::Vector2Int point;
    int index = -1;        // piece lying on the cell, -1 when free
    int targetIndex = -1;  // piece that belongs here; -1 for tray cells
    bool isUp = false;
};

enum class BlockType { NORMAL = 0, HINT = 1, SHADOW = 2, INIT = 3 };

// Position of the record with this point, or -1.
int FindBoardInfo(const std::vector<BoardInfo>& infos, engine::Vector2Int point);

}  // namespace puzzle
