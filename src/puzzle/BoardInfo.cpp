#include "puzzle/BoardInfo.h"

namespace puzzle {

// Tray records cover their whole grid column by column, so a tray point's record sits at
// x * height + y; the board's records, in level order, are searched.
int FindBoardInfo(const std::vector<BoardInfo>& infos, engine::Vector2Int point) {
    if (infos.empty()) return -1;
    const int height = infos.back().point.y + 1;
    if (point.x >= 0 && point.y >= 0 && point.y < height) {
        size_t guess = static_cast<size_t>(point.x) * static_cast<size_t>(height) + static_cast<size_t>(point.y);
        if (guess < infos.size() && infos[guess].point == point) return static_cast<int>(guess);
    }
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].point == point) return static_cast<int>(i);
    return -1;
}

}  // namespace puzzle
