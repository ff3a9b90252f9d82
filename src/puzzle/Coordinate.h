#pragma once
// Grid sets: the board grid, the tray grid, the grid holding the board's default cell
// size, and the candidate tray grids in the order they are tried. BlocksCoordinate holds
// the set in force; the game screen replaces it with a fresh hexagon set per level.
#include <memory>
#include <vector>

#include "puzzle/BlockCoordinate.h"

namespace puzzle {

class Coordinate {
public:
    virtual ~Coordinate() = default;
    BlockCoordinate* coordinate() const { return _coordinate.get(); }
    BlockCoordinate* initCoordinate() const { return _initCoordinate.get(); }
    BlockCoordinate* defaultCoordinate() const { return _defaultCoordinate.get(); }
    const std::vector<std::unique_ptr<BlockCoordinate>>& vaildInitCoordinates() const { return _vaildInitCoordinates; }

protected:
    std::unique_ptr<BlockCoordinate> _coordinate;
    std::unique_ptr<BlockCoordinate> _initCoordinate;
    std::unique_ptr<BlockCoordinate> _defaultCoordinate;
    std::vector<std::unique_ptr<BlockCoordinate>> _vaildInitCoordinates;
};

class BlockHexaCoordinate : public Coordinate {
public:
    BlockHexaCoordinate();
};

class BlockTriangleCoordinate : public Coordinate {
public:
    BlockTriangleCoordinate();
};

struct BlocksCoordinate {
    static std::unique_ptr<Coordinate>& coordinate();
};

}  // namespace puzzle
