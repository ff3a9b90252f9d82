#pragma once
// Neighbour lists of a cell (their order is relied on: a piece cell's six outline
// pictures follow the hexagon list) and the rigid move of a shape of cells.
#include <span>
#include <vector>

#include "puzzle/BlockCoordinate.h"
#include "puzzle/GameMode.h"

namespace puzzle {

struct GridShape {
    static void HexaNeighbours(Vector2Int p, std::vector<Vector2Int>& out);
    static void SquareNeighbours(Vector2Int p, std::vector<Vector2Int>& out);
    static void TriangleNeighbours(Vector2Int p, std::vector<Vector2Int>& out);
    static void Neighbours(GameType mode, Vector2Int p, std::vector<Vector2Int>& out);

    // Where shape point `point` lands when the shape's anchor is placed on `anchorTarget`.
    static Vector2Int Move(GameType mode, Vector2Int anchor, Vector2Int point, Vector2Int anchorTarget);
    static void MoveAll(GameType mode, std::span<const Vector2Int> shape, Vector2Int anchorTarget, std::vector<Vector2Int>& out);

    // Up-pointing cell (x + y even); kept for every mode, used by triangles.
    static bool IsUp(Vector2Int p) { return (p.x + p.y) % 2 == 0; }
};

}  // namespace puzzle
