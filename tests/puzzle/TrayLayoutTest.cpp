/*
 * Checks where pieces, given as board cell numbers, may lie on the hexagon tray. SetUp switches
 * the shared game mode and coordinate to hexagon, takes the tray from that coordinate and builds
 * infos from it. A test then loads a piece with SetData before it asks for a position or marks
 * one. Marking writes the piece number into the index of the entries in infos, and later checks
 * read it from there.
 */
#include <gtest/gtest.h>

#include "puzzle/CheckVaildInitPosition.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GameMode.h"

using namespace puzzle;

namespace {

class TrayLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameMode::gameMode = GameType::HEXA;
        // The tray comes from the current coordinate, so this has to be replaced before
        // initCoordinate runs.
        BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
        tray = BlocksCoordinate::coordinate()->initCoordinate();
        CheckVaildInitPosition::MakeTrayInfos(*tray, infos);
    }
    void TearDown() override {
        // Mode and coordinate outlive the test, so both go back to triangle for whatever runs
        // next.
        GameMode::gameMode = GameType::TRIANGLE;
        BlocksCoordinate::coordinate() = std::make_unique<BlockTriangleCoordinate>();
    }
    // Counts reserved neighbours as well as the piece's own cells, since both carry its number.
    int Taken(int piece) const {
        int n = 0;
        for (auto& r : infos) n += r.index == piece;
        return n;
    }
    BlockCoordinate* tray = nullptr;
    std::vector<BoardInfo> infos;
    CheckVaildInitPosition tester;
};

TEST_F(TrayLayoutTest, SingleCellPieceTakesItsCellAndSixNeighbours) {
    int cell[] = {9 + 9 + 4};  // board 9 wide: (4, 2), away from every edge
    tester.SetData(cell, 0);
    Vector2Int at{5, 2};
    tester.SetInitValidPosition(infos, at, true);
    EXPECT_EQ(Taken(0), 7);
    tester.SetInitValidPosition(infos, at, false);
    EXPECT_EQ(Taken(0), 0);
}

TEST_F(TrayLayoutTest, SecondPieceKeepsAGapToTheFirst) {
    int cell[] = {0};
    tester.SetData(cell, 0);
    Vector2Int first = tester.PixBlockPosition(infos);
    EXPECT_EQ(first, (Vector2Int{0, 0}));
    tester.SetInitValidPosition(infos, first, true);
    EXPECT_EQ(infos[static_cast<size_t>(FindBoardInfo(infos, {1, 0}))].index, 0);
    EXPECT_EQ(infos[static_cast<size_t>(FindBoardInfo(infos, {0, 1}))].index, 0);
    tester.SetData(cell, 1);
    // (0,0) and (1,0) already carry number 0, so the search goes along the row to (2,0).
    EXPECT_EQ(tester.PixBlockPosition(infos), (Vector2Int{2, 0}));
}

TEST_F(TrayLayoutTest, PlacementRefusesCellsOutsideOrTaken) {
    int line[] = {0, 1, 2};  // three cells along the bottom board row
    tester.SetData(line, 0);
    // Starting at width - 2, the third cell would fall in column width, one past the last.
    EXPECT_FALSE(tester.IsValidPosition(infos, {tray->width() - 2, 0}));
    EXPECT_TRUE(tester.IsValidPosition(infos, {0, 1}));
    // (1,1) is the middle cell of the line placed at (0,1), which was accepted just before.
    infos[static_cast<size_t>(FindBoardInfo(infos, {1, 1}))].index = 4;
    EXPECT_FALSE(tester.IsValidPosition(infos, {0, 1}));
}

TEST_F(TrayLayoutTest, OddAnchorColumnKeepsShapeRigidInEvenTrayColumn) {
    int piece[] = {1, 2};  // board (1,0) anchor in an odd column, (2,0) in an even one
    tester.SetData(piece, 0);
    EXPECT_FALSE(tester.IsValidPosition(infos, {0, 0})) << "the even-column cell drops to row -1";
    EXPECT_TRUE(tester.IsValidPosition(infos, {0, 1}));
    EXPECT_EQ(tester.PixBlockPosition(infos), (Vector2Int{1, 0}));
}

TEST_F(TrayLayoutTest, TrayGridGrowsWhenPiecesDoNotFitTheFirstCandidate) {
    std::vector<std::vector<int>> small = {{0}};
    std::vector<int> order = {0};
    EXPECT_TRUE(tester.ChooseTrayGrid(small, order));
    // The pointer from SetUp is not fetched again, so the grid must change in place.
    EXPECT_EQ(tray->width(), 17);

    // 20 single cells need a 2-cell pitch: 9 per row in 17 columns, 3 rows of 6: 27 > 20 fit.
    // 40 need more than 17 × 6 gives, and fit 20 × 7 (10 per row, 4 rows).
    std::vector<std::vector<int>> many(40, std::vector<int>{0});
    std::vector<int> all(40);
    for (int i = 0; i < 40; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_TRUE(tester.ChooseTrayGrid(many, all));
    EXPECT_EQ(tray->width(), 20);
    EXPECT_EQ(tray->height(), 7);
    EXPECT_FLOAT_EQ(tray->size(), 0.85f);

    std::vector<std::vector<int>> tooMany(400, std::vector<int>{0});
    std::vector<int> order400(400);
    for (int i = 0; i < 400; ++i) order400[static_cast<size_t>(i)] = i;
    EXPECT_FALSE(tester.ChooseTrayGrid(tooMany, order400));
    // A refusal leaves this grid set: 12 per row in 5 rows is 60 places, far below 400.
    EXPECT_EQ(tray->width(), 23);
    EXPECT_EQ(tray->height(), 10);
}

}  // namespace
