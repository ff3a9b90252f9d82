#include "puzzle/BoardInfo.h"

namespace puzzle {

int FindBoardInfo(const std::vector<BoardInfo>& infos, engine::Vector2Int point) {
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].point == point) return static_cast<int>(i);
    return -1;
}

}  // namespace puzzle
