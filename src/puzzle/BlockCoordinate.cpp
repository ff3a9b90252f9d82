/*
 * Turns grid points into positions and back for the hexagon and triangle grids. Both directions
 * centre the grid on the origin: the inverse undoes the column step and row shift of the forward
 * formula, then rounds with Nearest. Nothing is clamped, so a position off the grid can give a
 * point that Contains rejects.
 */
#include "puzzle/BlockCoordinate.h"

#include <cmath>

namespace puzzle {

int Nearest(float v) {
    float f = std::floor(v);
    float frac = v - f;
    int n = static_cast<int>(f);
    if (frac > 0.5f) return n + 1;
    if (frac < 0.5f) return n;
    // Exact halves: 2.5 has n = 2 and stays 2, 3.5 goes to 4, and -0.5 has n = -1 with remainder
    // -1, so it goes to 0.
    return n % 2 == 0 ? n : n + 1;
}

namespace {
Vector3 HexaToWorld(float size, float x, float y, int width, int height) {
    float h = 0.866f * size;
    float X = size * (x - width * 0.5f + 0.5f) * 0.75f;
    float Y = h * (y - height * 0.5f + 0.5f);
    if (std::fmod(x, 2.f) != 0) Y += h * 0.5f;
    return {X, Y, 0};
}
}  // namespace

Vector3 HexaCoordinate::PuzzleToWorld(float x, float y) const { return HexaToWorld(_size, x, y, _width, _height); }

Vector3 HexaCoordinate::PuzzleToWorld(int x, int y, int width, int height) const {
    return HexaToWorld(_size, static_cast<float>(x), static_cast<float>(y), width, height);
}

Vector2Int HexaCoordinate::IndexToPuzzle(int index, int width, int /*height*/) { return {index % width, index / width}; }

Vector2Int HexaCoordinate::WorldToPuzzle(Vector3 position) const {
    float h = SizeY();
    // The column comes first because its parity decides whether the half-row shift is taken off
    // before the row is rounded.
    int c = Nearest(position.x / (0.75f * _size) + _width * 0.5f - 0.5f);
    int r = c % 2 != 0 ? Nearest(_height * 0.5f + (position.y - h * 0.5f) / h - 0.5f)
                       : Nearest(position.y / h + _height * 0.5f - 0.5f);
    return {c, r};
}

Vector3 TriangleCoordinate::PuzzleToWorld(float x, float y) const {
    float h = SizeY();
    return {0.5f * _size * (x - _width * 0.5f + 0.5f), h * (y - _height * 0.5f + 0.5f), 0};
}

Vector2Int TriangleCoordinate::WorldToPuzzle(Vector3 position) const {
    float h = SizeY();
    return {Nearest(position.x / (0.5f * _size) + _width * 0.5f - 0.5f), Nearest(position.y / h + _height * 0.5f - 0.5f)};
}

}  // namespace puzzle
