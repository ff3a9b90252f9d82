#pragma once
// One grid of the puzzle: converts between cell indices, grid points (column, row; row 0
// at the bottom) and positions in the plane of the object holding the grid, centred on
// its origin. Hexagons are flat-topped with odd columns half a row higher; triangles
// alternate up and down along a row.
#include "platform/Math.h"

namespace puzzle {

using engine::Vector2Int;
using engine::Vector3;

// The integer nearest to v, halves going to the even integer.
int Nearest(float v);

class BlockCoordinate {
public:
    virtual ~BlockCoordinate() = default;

    int width() const { return _width; }
    void set_width(int w) { _width = w; }
    int height() const { return _height; }
    void set_height(int h) { _height = h; }
    float size() const { return _size; }
    void set_size(float s) { _size = s; }
    virtual float SizeX() const = 0;
    virtual float SizeY() const = 0;

    bool Contains(Vector2Int p) const { return p.x >= 0 && p.x < _width && p.y >= 0 && p.y < _height; }
    Vector2Int IndexToPuzzle(int index) const { return {index % _width, index / _width}; }
    int PuzzleToIndex(int x, int y) const { return x + y * _width; }
    int PuzzleToIndex(Vector2Int p) const { return PuzzleToIndex(p.x, p.y); }
    virtual Vector2Int WorldToPuzzle(Vector3 position) const = 0;
    virtual Vector3 PuzzleToWorld(float x, float y) const = 0;
    Vector3 PuzzleToWorld(Vector2Int p) const { return PuzzleToWorld(static_cast<float>(p.x), static_cast<float>(p.y)); }

protected:
    BlockCoordinate(int w, int h, float s) : _width(w), _height(h), _size(s) {}
    int _width = 5;
    int _height = 5;
    float _size = 2;
};

class HexaCoordinate : public BlockCoordinate {
public:
    HexaCoordinate(int w = 5, int h = 5, float s = 2) : BlockCoordinate(w, h, s) {}
    float SizeX() const override { return _size; }
    float SizeY() const override { return 0.866f * _size; }
    Vector2Int WorldToPuzzle(Vector3 position) const override;
    Vector3 PuzzleToWorld(float x, float y) const override;
    using BlockCoordinate::PuzzleToWorld;
    using BlockCoordinate::IndexToPuzzle;
    // Variants with an explicit grid size.
    static Vector2Int IndexToPuzzle(int index, int width, int height);
    Vector3 PuzzleToWorld(int x, int y, int width, int height) const;
};

class TriangleCoordinate : public BlockCoordinate {
public:
    TriangleCoordinate(int w = 5, int h = 5, float s = 2) : BlockCoordinate(w, h, s) {}
    float SizeX() const override { return 0.5f * _size; }
    float SizeY() const override { return 0.866f * _size; }
    Vector2Int WorldToPuzzle(Vector3 position) const override;
    Vector3 PuzzleToWorld(float x, float y) const override;
    using BlockCoordinate::PuzzleToWorld;
};

}  // namespace puzzle
