#pragma once
// Placement of a shape of cells on occupancy records, shared by the pieces and by the
// tray layout tester: the shape is moved rigidly so that its anchor (first point) lies
// on a root point, and each landing point is looked up among the records.
#include <span>
#include <vector>

#include "puzzle/BoardInfo.h"

namespace puzzle {

struct Placement {
    using Points = std::span<const engine::Vector2Int>;
    // Where cell `index` lands (gapPoint) and the position of its record, or -1.
    static int GetItemIndex(Points points, engine::Vector2Int& gapPoint, const std::vector<BoardInfo>& infos,
                            engine::Vector2Int root, size_t index);
    // Every cell lands on a free record; with triangles the anchor's record must also
    // point the way anchorUp says.
    static bool IsValidPosition(Points points, bool anchorUp, const std::vector<BoardInfo>& infos, engine::Vector2Int root);
    static void SetValidPosition(Points points, int rootIndex, std::vector<BoardInfo>& infos, engine::Vector2Int root);
    // Marks (or frees) the landing records and every neighbour of each.
    static void SetInitValidPosition(Points points, int rootIndex, std::vector<BoardInfo>& infos, engine::Vector2Int root,
                                     bool isSet);
    static void RemoveLastPosition(int rootIndex, std::vector<BoardInfo>& infos);
};

}  // namespace puzzle
