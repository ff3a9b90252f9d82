/*
 * Checks the grid arithmetic on its own, with no level loaded: rounding, conversion between cells
 * and world points, neighbours, moving shapes, and the ready-made grid sets. Hexagon columns are
 * staggered by half a cell, so expected rows depend on whether a column is odd or even. The output
 * vectors are reused between calls, which relies on each call replacing the old contents.
 */
#include <gtest/gtest.h>

#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"

using namespace puzzle;

namespace {

// Allows for float error in x and y, but z must be exactly 0 because the grids lie in that plane.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_EQ(a.z, 0);
}

TEST(GridTest, NearestRoundsHalvesToEven) {
    struct Case { float v; int expected; };
    for (Case c : {Case{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-2.6f, -3}})
        EXPECT_EQ(Nearest(c.v), c.expected) << c.v;
}

TEST(GridTest, HexagonConversionsRoundTrip) {
    HexaCoordinate hex(9, 6, 2);
    ExpectNear(hex.PuzzleToWorld(Vector2Int{0, 0}), {-6, -4.33f, 0});
    ExpectNear(hex.PuzzleToWorld(Vector2Int{1, 0}), {-4.5f, -3.464f, 0});
    // The origin lies in column 4, as -6 + 4 * 1.5 = 0, and halfway between two rows, as 4.33 /
    // 1.732 = 2.5. The tie goes to the even row 2.
    EXPECT_EQ(hex.WorldToPuzzle({0, 0, 0}), (Vector2Int{4, 2}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(hex.WorldToPuzzle(hex.PuzzleToWorld(Vector2Int{x, y})), (Vector2Int{x, y}));
    // Indices run row by row: 1 * 9 + 4 = 13.
    EXPECT_EQ(hex.IndexToPuzzle(13), (Vector2Int{4, 1}));
    EXPECT_EQ(hex.PuzzleToIndex(4, 1), 13);
    EXPECT_FALSE(hex.Contains({9, 0}));
    EXPECT_FALSE(hex.Contains({0, -1}));
    EXPECT_TRUE(hex.Contains({8, 5}));
}

TEST(GridTest, TriangleConversionsAndOrientation) {
    TriangleCoordinate tri(24, 6, 1);
    // Columns are half a unit apart and the grid is centred: 23 * 0.5 / 2 = 5.75.
    ExpectNear(tri.PuzzleToWorld(Vector2Int{0, 0}), {-5.75f, -2.165f, 0});
    EXPECT_TRUE(GridShape::IsUp({0, 0}));
    EXPECT_FALSE(GridShape::IsUp({1, 0}));
    EXPECT_FALSE(GridShape::IsUp({0, 1}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 24; ++x) EXPECT_EQ(tri.WorldToPuzzle(tri.PuzzleToWorld(Vector2Int{x, y})), (Vector2Int{x, y}));
}

TEST(GridTest, HexagonNeighboursAreTheSixEdgeSharingCellsInOrder) {
    std::vector<Vector2Int> n;
    GridShape::HexaNeighbours({2, 2}, n);
    // In an even column the side neighbours are in the same row and the one below; in an odd
    // column, which sits half a cell higher, the same row and the one above.
    EXPECT_EQ(n, (std::vector<Vector2Int>{{1, 2}, {1, 1}, {3, 2}, {3, 1}, {2, 3}, {2, 1}}));
    GridShape::HexaNeighbours({3, 2}, n);
    EXPECT_EQ(n, (std::vector<Vector2Int>{{2, 3}, {2, 2}, {4, 3}, {4, 2}, {3, 3}, {3, 1}}));
    // Every neighbour is one cell width away in the plane.
    HexaCoordinate hex(9, 9, 2);
    for (Vector2Int p : {Vector2Int{2, 2}, Vector2Int{3, 2}}) {
        GridShape::HexaNeighbours(p, n);
        for (Vector2Int q : n) EXPECT_NEAR(engine::Vector3::Distance(hex.PuzzleToWorld(p), hex.PuzzleToWorld(q)), hex.SizeY(), 1e-3);
    }
    GridShape::TriangleNeighbours({1, 0}, n);
    ASSERT_EQ(n.size(), 12u);
    // Neighbours are not clipped to a grid, so a negative column can come back and callers must
    // check for it.
    EXPECT_EQ(n[10], (Vector2Int{-1, 1}));
}

TEST(GridTest, ShapeMovesStayRigid) {
    struct Case { std::vector<Vector2Int> shape; Vector2Int target; std::vector<Vector2Int> expected; };
    std::vector<Case> cases = {
        {{{0, 0}, {1, 0}}, {1, 0}, {{1, 0}, {2, 1}}},
        {{{0, 0}, {1, 0}}, {2, 0}, {{2, 0}, {3, 0}}},
        {{{1, 0}, {2, 0}}, {2, 3}, {{2, 3}, {3, 2}}},
    };
    std::vector<Vector2Int> out;
    for (auto& c : cases) {
        // On hexagons the pair (0,0) (1,0) rises half a cell to the right. Started from the odd
        // column 1 the same rise ends on (2,1), not (2,0).
        GridShape::MoveAll(GameType::HEXA, c.shape, c.target, out);
        EXPECT_EQ(out, c.expected);
    }
    GridShape::MoveAll(GameType::TRIANGLE, cases[0].shape, {1, 0}, out);
    EXPECT_EQ(out, (std::vector<Vector2Int>{{1, 0}, {2, 0}}));
}

TEST(GridTest, GridSetsStartFromTheirTables) {
    BlockHexaCoordinate hex;
    EXPECT_EQ(hex.coordinate()->width(), 9);
    EXPECT_FLOAT_EQ(hex.initCoordinate()->size(), 0.96f);
    ASSERT_EQ(hex.vaildInitCoordinates().size(), 4u);
    EXPECT_EQ(hex.vaildInitCoordinates()[3]->height(), 10);
    BlockTriangleCoordinate tri;
    ASSERT_EQ(tri.vaildInitCoordinates().size(), 3u);
    EXPECT_EQ(tri.vaildInitCoordinates()[2]->width(), 34);
    // Both sets are alive here, and the static accessor is expected to give the triangle grid, the
    // set constructed last.
    EXPECT_NE(dynamic_cast<TriangleCoordinate*>(BlocksCoordinate::coordinate()->coordinate()), nullptr);
}

}  // namespace
