/*
 * Tests and marks where a rigidly moved shape lands among occupancy records. GetItemIndex moves
 * and looks up one cell, and the other shape methods loop over it; a record is free while its
 * index is negative and otherwise carries the number of its holder. Test with IsValidPosition
 * first, since the two Set methods overwrite whatever a record held.
 */
#include "puzzle/Placement.h"

#include "puzzle/GameMode.h"
#include "puzzle/GridShape.h"

namespace puzzle {

int Placement::GetItemIndex(Points points, engine::Vector2Int& gapPoint, const std::vector<BoardInfo>& infos,
                            engine::Vector2Int root, size_t index) {
    gapPoint = GridShape::Move(GameMode::gameMode, points.front(), points[index], root);
    return FindBoardInfo(infos, gapPoint);
}

bool Placement::IsValidPosition(Points points, bool anchorUp, const std::vector<BoardInfo>& infos, engine::Vector2Int root) {
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Vector2Int gap;
        int at = GetItemIndex(points, gap, infos, root, i);
        if (at < 0 || infos[static_cast<size_t>(at)].index >= 0) return false;
        if (i == 0 && GameMode::gameMode == GameType::TRIANGLE && infos[static_cast<size_t>(at)].isUp != anchorUp) return false;
    }
    return true;
}

void Placement::SetValidPosition(Points points, int rootIndex, std::vector<BoardInfo>& infos, engine::Vector2Int root) {
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Vector2Int gap;
        if (int at = GetItemIndex(points, gap, infos, root, i); at >= 0) infos[static_cast<size_t>(at)].index = rootIndex;
    }
}

// Marking the neighbours leaves a margin: IsValidPosition for the next shape fails on them, so
// shapes are not laid side by side. Freeing writes -1 to the same records, whichever shape had
// marked them.
void Placement::SetInitValidPosition(Points points, int rootIndex, std::vector<BoardInfo>& infos, engine::Vector2Int root,
                                     bool isSet) {
    thread_local std::vector<engine::Vector2Int> neighbours;
    int value = isSet ? rootIndex : -1;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Vector2Int gap;
        int at = GetItemIndex(points, gap, infos, root, i);
        if (at < 0) continue;
        infos[static_cast<size_t>(at)].index = value;
        GridShape::Neighbours(GameMode::gameMode, gap, neighbours);
        for (engine::Vector2Int n : neighbours)
            if (int k = FindBoardInfo(infos, n); k >= 0) infos[static_cast<size_t>(k)].index = value;
    }
}

void Placement::RemoveLastPosition(int rootIndex, std::vector<BoardInfo>& infos) {
    for (auto& r : infos)
        if (r.index == rootIndex) r.index = -1;
}

}  // namespace puzzle
