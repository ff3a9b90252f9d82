/*
 * Builds the hexagon and triangle grid sets and holds the one in force. Candidate tray grids run
 * from the largest cell size to the smallest, so the first that fits keeps the pieces as large as
 * the list allows; the first candidate equals the tray grid's starting values.
 */
#include "puzzle/Coordinate.h"

namespace puzzle {

namespace {
template <class Grid>
void Fill(std::vector<std::unique_ptr<BlockCoordinate>>& out, std::initializer_list<std::tuple<int, int, float>> grids) {
    for (auto [w, h, s] : grids) out.push_back(std::make_unique<Grid>(w, h, s));
}
}  // namespace

BlockHexaCoordinate::BlockHexaCoordinate() {
    _coordinate = std::make_unique<HexaCoordinate>(9, 6, 1.78f);
    _initCoordinate = std::make_unique<HexaCoordinate>(17, 6, 0.96f);
    _defaultCoordinate = std::make_unique<HexaCoordinate>(13, 7, 1.78f);
    Fill<HexaCoordinate>(_vaildInitCoordinates, {{17, 6, 0.96f}, {20, 7, 0.85f}, {23, 8, 0.73f}, {23, 10, 0.65f}});
}

BlockTriangleCoordinate::BlockTriangleCoordinate() {
    _coordinate = std::make_unique<TriangleCoordinate>(9, 6, 1.78f);
    _initCoordinate = std::make_unique<TriangleCoordinate>(24, 6, 1.0f);
    _defaultCoordinate = std::make_unique<TriangleCoordinate>(13, 7, 1.78f);
    Fill<TriangleCoordinate>(_vaildInitCoordinates, {{24, 6, 1.0f}, {27, 7, 0.85f}, {34, 8, 0.73f}});
}

// Returns the owning pointer by reference so that callers can replace the set. Replacing it
// destroys the old grids, so pointers to them must not be kept across the change.
std::unique_ptr<Coordinate>& BlocksCoordinate::coordinate() {
    static std::unique_ptr<Coordinate> current = std::make_unique<BlockTriangleCoordinate>();
    return current;
}

}  // namespace puzzle
