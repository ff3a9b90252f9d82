/*
 * Works out which cells touch a given one on grids of hexagons, squares and triangles, and shifts
 * a shape of cells to a new place. Results are bare coordinates, not checked against a board. A
 * shift measures each cell from the shape's first one, which lands on the target.
 */
#include "puzzle/GridShape.h"

#include <iterator>

namespace puzzle {

namespace {
// A negative odd number leaves -1, so the test is against 0, not 1.
bool Odd(int v) { return v % 2 != 0; }
}  // namespace

void GridShape::HexaNeighbours(Vector2Int p, std::vector<Vector2Int>& out) {
    // Odd columns stand half a cell towards greater y: (1, 0) touches (2, 0) and (2, 1), but (2,
    // 0) touches (1, -1) and (1, 0).
    int x = p.x, y = p.y, k = Odd(x) ? 1 : 0;
    const Vector2Int list[] = {{x - 1, y + k}, {x - 1, y + k - 1}, {x + 1, y + k}, {x + 1, y + k - 1}, {x, y + 1}, {x, y - 1}};
    out.assign(std::begin(list), std::end(list));
}

void GridShape::SquareNeighbours(Vector2Int p, std::vector<Vector2Int>& out) {
    int x = p.x, y = p.y;
    const Vector2Int list[] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}, {x - 1, y - 1}, {x - 1, y + 1}, {x + 1, y - 1}, {x + 1, y + 1}};
    out.assign(std::begin(list), std::end(list));
}

void GridShape::TriangleNeighbours(Vector2Int p, std::vector<Vector2Int>& out) {
    int x = p.x, y = p.y, dy = Odd(x + y) ? 1 : -1;
    const Vector2Int list[] = {{x - 1, y},      {x + 1, y},      {x - 2, y},      {x + 2, y},     {x, y + 1},      {x, y - 1},
                               {x - 1, y - 1},  {x - 1, y + 1},  {x + 1, y - 1},  {x + 1, y + 1}, {x - 2, y + dy}, {x + 2, y + dy}};
    out.assign(std::begin(list), std::end(list));
}

void GridShape::Neighbours(GameType mode, Vector2Int p, std::vector<Vector2Int>& out) {
    switch (mode) {
        case GameType::HEXA: return HexaNeighbours(p, out);
        case GameType::SQUARE: return SquareNeighbours(p, out);
        case GameType::TRIANGLE: return TriangleNeighbours(p, out);
    }
}

Vector2Int GridShape::Move(GameType mode, Vector2Int anchor, Vector2Int point, Vector2Int target) {
    int d = target.x - anchor.x;
    int c = 0;
    if (mode == GameType::HEXA && Odd(d)) {
        // An odd shift swaps the columns' half-cell offset: anchor (0, 0), point (1, 0) and target
        // (1, 0) give (2, 1), still the upper neighbour.
        if (!Odd(anchor.x) && Odd(point.x)) c = 1;
        else if (Odd(anchor.x) && !Odd(point.x)) c = -1;
    }
    return {target.x + point.x - anchor.x, target.y + point.y - anchor.y + c};
}

void GridShape::MoveAll(GameType mode, std::span<const Vector2Int> shape, Vector2Int target, std::vector<Vector2Int>& out) {
    // Cleared before shape is read, so shape must not view out's own cells.
    out.clear();
    if (shape.empty()) return;
    for (Vector2Int p : shape) out.push_back(Move(mode, shape.front(), p, target));
}

}  // namespace puzzle
