/*
 * Checks puzzle pieces without a controller: where they may lie, which cell they turn about, which
 * outline edges they show and what is left after reuse. A test takes the grid set by SetUp or
 * UseGrid, builds pieces with MakePiece and passes BoardRecords as the board; placing a piece
 * marks those records and removing it frees them. The grid and the game mode are static state, so
 * the pieces and records of a test must be made under the same grid. TearDown puts the triangle
 * grid back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GameMode.h"
#include "puzzle/GridShape.h"
#include "puzzle/Widget.h"
#include "support/EngineFixture.h"

using namespace puzzle;
using engine::Vector2Int;

namespace {

class PieceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The engine and the widget registration come first, since the parent object and every
        // later Widget::Create rely on them.
        EngineFixture::SetUp();
        RegisterPuzzleWidgets();
        UseGrid(GameType::HEXA, 5, 5);
        parent_ = engine::GameObject::Create("Puzzle");
    }
    void TearDown() override {
        // The engine is taken down while the test's own grid is still installed; the grid is
        // replaced afterwards.
        EngineFixture::TearDown();
        UseGrid(GameType::TRIANGLE, 9, 6);
    }
    // Installs a new coordinate object and then sizes it. The order matters because Board() reads
    // whichever object is installed at that moment.
    static void UseGrid(GameType mode, int width, int height) {
        GameMode::gameMode = mode;
        if (mode == GameType::HEXA) BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
        else BlocksCoordinate::coordinate() = std::make_unique<BlockTriangleCoordinate>();
        Board().set_width(width);
        Board().set_height(height);
    }
    static BlockCoordinate& Board() { return *BlocksCoordinate::coordinate()->coordinate(); }
    // Gives the cell index under the present grid. The index depends on the grid, so it must not
    // be carried across a call to UseGrid.
    static int Cell(Vector2Int p) { return Board().PuzzleToIndex(p); }

    // Keeps the order of the points: the first one is the anchor that placement refers to, and
    // BoxWidgets[i] is the view of points[i].
    BoxRootWidgetHandler* MakePiece(const std::vector<Vector2Int>& points, int number = 0, BlockType role = BlockType::NORMAL) {
        std::vector<int> cells;
        for (Vector2Int p : points) cells.push_back(Cell(p));
        auto* piece = Widget::Create<BoxRootWidgetHandler>();
        piece->SetData(parent_, cells, number, 0, role, nullptr);
        return piece;
    }
    // One free record per cell of the board grid.
    static std::vector<BoardInfo> BoardRecords() {
        std::vector<BoardInfo> infos;
        // Goes row by row from y = 0, so on the 5 × 5 board the point (2,3) is record 3 * 5 + 2 =
        // 17. The up flag comes from the game mode in force during this call.
        for (int y = 0; y < Board().height(); ++y)
            for (int x = 0; x < Board().width(); ++x) infos.push_back({{x, y}, -1, -1, GridShape::IsUp({x, y})});
        return infos;
    }
    // Reads the edges in the order of Outlines, so the position in the result tells which side is
    // meant.
    static std::vector<bool> Shown(const SubBoxWidgetHandler& outline) {
        std::vector<bool> shown;
        for (auto* edge : outline.Outlines) shown.push_back(edge->gameObject()->ActiveSelf());
        return shown;
    }

    engine::GameObject* parent_ = nullptr;
};

TEST_F(PieceTest, PlacementNeedsEveryCellOnAFreeRecord) {
    auto* pair = MakePiece({{0, 0}, {0, 1}});  // a vertical pair on a 5 × 5 board
    std::vector<BoardInfo> infos = BoardRecords();
    struct Case { Vector2Int anchor; bool valid; };
    // The anchor (4,3) puts the pair on (4,3) and (4,4), the last cell of the board, so it marks
    // the upper bound of the valid anchors.
    const Case cases[] = {
        {{0, 0}, true}, {{2, 3}, true}, {{4, 3}, true},
        {{0, 4}, false},   // the second cell lands above the top row
        {{-1, 0}, false},  // left of the grid
        {{5, 0}, false},   // right of the grid
        {{0, -1}, false},  // the anchor below the bottom row
    };
    for (const Case& c : cases) EXPECT_EQ(pair->IsValidPosition(infos, c.anchor), c.valid) << c.anchor.x << "," << c.anchor.y;
}

TEST_F(PieceTest, AnOccupiedCellRefusesUntilItsPieceLeaves) {
    auto* pair = MakePiece({{0, 0}, {0, 1}}, 0);
    auto* single = MakePiece({{2, 2}}, 1);
    std::vector<BoardInfo> infos = BoardRecords();
    // The single was built at (2,2) but is placed at (2,3). What blocks the pair is the cell it
    // was placed on, as the tests of anchors (2,2) and (2,3) show.
    single->SetValidPosition(infos, {2, 3});
    EXPECT_FALSE(pair->IsValidPosition(infos, {2, 2}));  // its upper cell is taken
    EXPECT_FALSE(pair->IsValidPosition(infos, {2, 3}));  // its anchor is taken
    // The pair would cover (2,0) and (2,1), both clear of the single.
    EXPECT_TRUE(pair->IsValidPosition(infos, {2, 0}));
    // Frees the records the piece took at its last placement, so both refused anchors become valid
    // again.
    single->RemoveLastPosition(infos);
    EXPECT_TRUE(pair->IsValidPosition(infos, {2, 2}));
    EXPECT_TRUE(pair->IsValidPosition(infos, {2, 3}));
}

TEST_F(PieceTest, TriangleAnchorMustKeepItsDirection) {
    // Comes before the piece and the records, because cell indices and up flags depend on the grid
    // and its mode.
    UseGrid(GameType::TRIANGLE, 6, 4);
    auto* piece = MakePiece({{0, 0}});  // an up cell
    std::vector<BoardInfo> infos = BoardRecords();
    EXPECT_TRUE(piece->IsValidPosition(infos, {2, 0}));
    EXPECT_FALSE(piece->IsValidPosition(infos, {1, 0}));  // free, but pointing down
    // Also a free cell inside the board, so the refusal comes from its direction alone.
    EXPECT_FALSE(piece->IsValidPosition(infos, {0, 1}));
}

TEST_F(PieceTest, RotateRootIsTheCellNearestTheMiddle) {
    struct Case { std::vector<Vector2Int> points; size_t root; };
    // The root is a position in the point list, not a coordinate. In the first case the middle of
    // the three cells is (1,1), which is entry 1; in the second the same cell is listed as entry
    // 0.
    const Case cases[] = {
        {{{1, 0}, {1, 1}, {1, 2}}, 1},  // a line: its middle cell
        {{{1, 1}, {1, 0}, {1, 2}}, 0},  // the middle listed first
        {{{0, 0}, {1, 0}, {2, 0}}, 1},
        {{{0, 0}, {0, 1}}, 0},  // two cells tie: the first wins
        {{{3, 2}, {2, 2}}, 0},
    };
    for (const Case& c : cases) {
        auto* piece = MakePiece(c.points);
        // Guards the index into BoxWidgets below.
        ASSERT_EQ(piece->BoxWidgets.size(), c.points.size());
        EXPECT_EQ(piece->RotateRoot, piece->BoxWidgets[c.root]) << c.points.size() << " cells, first " << c.points[0].x << "," << c.points[0].y;
    }
}

TEST_F(PieceTest, OutlinesShowOnlyTheEdgesFacingOutOfThePiece) {
    std::vector<Vector2Int> ring;
    GridShape::HexaNeighbours({2, 2}, ring);
    // The centre goes in first, so outline 0 belongs to it and outlines 1 to 6 to the ring.
    std::vector<Vector2Int> flower{{2, 2}};
    flower.insert(flower.end(), ring.begin(), ring.end());
    auto* piece = MakePiece(flower);
    ASSERT_EQ(piece->SubBoxWidgets.size(), 7u);
    // All six neighbours of the centre are in the piece, so none of its edges faces out.
    EXPECT_EQ(Shown(*piece->SubBoxWidgets[0]), std::vector<bool>(6, false));
    for (size_t i = 1; i < 7; ++i) {
        auto shown = Shown(*piece->SubBoxWidgets[i]);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 3) << i;  // a ring cell touches the centre and two ring cells
    }

    auto* single = MakePiece({{1, 1}}, 1);
    ASSERT_EQ(single->SubBoxWidgets.size(), 1u);
    // With no neighbour in the piece, all six edges face out.
    EXPECT_EQ(Shown(*single->SubBoxWidgets[0]), std::vector<bool>(6, true));
}

// The edge hidden between two cells is the one whose place in the neighbour list
// points at the other cell.
TEST_F(PieceTest, OutlineOrderFollowsTheNeighbourList) {
    // One start cell in an even column and one in an odd column: odd columns are raised, so the
    // two have different neighbour offsets.
    for (Vector2Int from : {Vector2Int{2, 2}, Vector2Int{1, 2}}) {
        std::vector<Vector2Int> around;
        GridShape::HexaNeighbours(from, around);
        for (size_t side = 0; side < around.size(); ++side) {
            auto* piece = MakePiece({from, around[side]});
            std::vector<bool> expected(6, true);
            // The piece has two cells, so the first one hides exactly one edge. For side 2 the
            // expected list is true, true, false, true, true, true.
            expected[side] = false;
            EXPECT_EQ(Shown(*piece->SubBoxWidgets[0]), expected) << from.x << "," << from.y << " side " << side;
        }
    }
}

TEST_F(PieceTest, AReusedPieceKeepsNoViewsOfItsLargerPast) {
    auto* piece = MakePiece({{1, 1}, {2, 1}, {3, 1}});
    std::vector<int> smaller{Cell({1, 1})};
    piece->SetData(parent_, smaller, 0, 0, BlockType::NORMAL, nullptr);
    // Destroyed objects leave at the end of the frame, so the count below needs one frame to pass.
    RunFrames(1);
    EXPECT_EQ(piece->BoxWidgets.size(), 1u);
    ASSERT_EQ(piece->SubBoxWidgets.size(), 1u);
    std::vector<SubBoxWidgetHandler*> outlines;
    // Searches the object tree instead of trusting SubBoxWidgets, so an outline set dropped from
    // the list but still attached would be counted.
    piece->gameObject()->GetComponentsInChildren(outlines, true);
    EXPECT_EQ(outlines.size(), 1u) << "the outline sets of the dropped cells are gone";
}

TEST_F(PieceTest, OnlyDraggedPiecesHaveOutlinesAndTouchableCells) {
    // The two pieces share their cells and number and differ in role alone, so every difference
    // below comes from the role.
    auto* normal = MakePiece({{1, 1}, {1, 2}}, 0, BlockType::NORMAL);
    auto* slot = MakePiece({{1, 1}, {1, 2}}, 0, BlockType::INIT);
    EXPECT_EQ(normal->SubBoxWidgets.size(), 2u);
    EXPECT_TRUE(slot->SubBoxWidgets.empty());
    EXPECT_TRUE(normal->BoxWidgets[0]->gameObject()->CompareTag("_box"));
    EXPECT_FALSE(slot->BoxWidgets[0]->gameObject()->CompareTag("_box"));
    EXPECT_EQ(slot->BoxWidgets[0]->boxCollider->Size(), engine::Vector3::Zero());
    EXPECT_NE(normal->BoxWidgets[0]->boxCollider->Size(), engine::Vector3::Zero());
}

TEST_F(PieceTest, APieceReusedWithoutCellsKeepsNoRotateRoot) {
    auto* piece = MakePiece({{1, 1}, {2, 1}, {3, 1}});
    // With no cells there is nothing to turn about. The old root must be cleared, and
    // GetRotatePosition falls back to the piece's own position.
    piece->SetData(parent_, {}, 0, 0, BlockType::NORMAL, nullptr);
    EXPECT_TRUE(piece->BoxWidgets.empty());
    EXPECT_EQ(piece->RotateRoot, nullptr) << "it named a destroyed cell view";
    EXPECT_EQ(piece->GetRotatePosition(), piece->transform()->Position());
}

}  // namespace
