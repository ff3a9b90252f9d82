/*
 * Checks what the controller holds after loading a level: records, tiles, tray slots, hints,
 * centring and sizes. Load builds a new scene, while Reload puts a further level into the same
 * controller and so shows what happens to the objects of the level before. The expected numbers
 * follow from the fixture pack's level files. The board grid is static and keeps its size between
 * loads, so Reload installs a fresh one before it calls LoadLevel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoardWidgetHandler.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleFixture.h"

using namespace puzzle;
using engine::Vector2Int;

namespace {

class PuzzleLoadTest : public testing_support::PuzzleFixture {
protected:
    // Loads another level into the same controller, on a fresh grid set as the game screen does.
    void Reload(const std::string& name) {
        auto pack = PackageDefinition::Load(kPack);
        ASSERT_TRUE(pack);
        // A slot in Levels can be null, so the pointer is tested before its name is read.
        auto it = std::find_if(pack->Levels.begin(), pack->Levels.end(), [&](auto& l) { return l && l->name() == name; });
        ASSERT_NE(it, pack->Levels.end());
        BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
        Board().set_width((*it)->Width);
        Board().set_height((*it)->Height);
        ctrl->LoadLevel(*pack, *it);
        RunFrames(1);  // destroyed surplus objects leave at the end of the frame
    }
    // Looks at direct children and matches the start of the name, so "boxRoot" does not count an
    // object named "boxHintRoot". Each match adds 1.
    int ChildrenNamed(engine::Transform* parent, const std::string& prefix) const {
        int n = 0;
        for (auto* child : parent->Children()) n += child->gameObject()->Name().rfind(prefix, 0) == 0;
        return n;
    }
    engine::Bounds BoardBounds() const {
        // Starts from a real tile, so the origin does not slip into the box. Needs a board with at
        // least one tile.
        engine::Bounds b = ctrl->boardWidgets.front()->sprite2->GetBounds();
        for (auto* tile : ctrl->boardWidgets) b.Encapsulate(tile->sprite2->GetBounds());
        return b;
    }
};

TEST_F(PuzzleLoadTest, BoardRecordsAreTheCellsOfTheBoardPiecesInLevelOrder) {
    ASSERT_TRUE(Load("Hinder"));
    struct Record { Vector2Int point; int target; };
    // Blockcount is 2, so pieces 0 and 1 supply the records: two cells and one cell. The blocked
    // cells get widgets but no records.
    const Record expected[] = {{{0, 0}, 0}, {{1, 0}, 0}, {{2, 0}, 1}};  // the spare piece 2 has no home
    ASSERT_EQ(ctrl->boardInfos.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ctrl->boardInfos[i].point, expected[i].point) << i;
        EXPECT_EQ(ctrl->boardInfos[i].targetIndex, expected[i].target) << i;
        // No piece lies on the board yet; targetIndex names the piece at home there, while index
        // names the one lying there.
        EXPECT_EQ(ctrl->boardInfos[i].index, -1) << i;
    }
    EXPECT_EQ(ctrl->boardWidgets.size(), 3u);
    EXPECT_EQ(ctrl->hinderWidgets.size(), 2u);
}

TEST_F(PuzzleLoadTest, EveryPieceStartsInTheTrayAndOnlyBoardPiecesGetAHint) {
    ASSERT_TRUE(Load("Hinder"));
    EXPECT_EQ(ctrl->NumberOfUnSetBox(), 3);
    EXPECT_EQ(ctrl->boxRootWidgets.size(), 3u);
    EXPECT_EQ(ctrl->boxShadowRootWidgets.size(), 3u);
    EXPECT_EQ(ctrl->boxInitRootWidgets.size(), 3u);
    // A hint shows a piece's home, and the spare piece has none, so there is one fewer than there
    // are pieces.
    EXPECT_EQ(ctrl->boxHintRootWidgets.size(), 2u);
    EXPECT_EQ(ctrl->moveCount, 0);
}

// Tiles of row 0 and blocked cells of row 2 (odd column raised): the raw board is off
// centre, so the controller must move.
TEST_F(PuzzleLoadTest, BoardIsCentredOnTheControllersHeight) {
    ASSERT_TRUE(Load("Hinder"));
    // Moves the controller off zero first, so that centring on its height cannot be confused with
    // centring on the origin.
    ctrl->transform()->SetPosition({0, 1.5f, 0});
    Reload("Hinder");
    // Start values beyond any tile, so the first tile replaces both. Tiles and blocked cells count
    // together, since the board is centred as a whole.
    float minY = 9999, maxY = -9999;
    for (auto* t : ctrl->boardWidgets) minY = std::min(minY, t->transform()->Position().y), maxY = std::max(maxY, t->transform()->Position().y);
    for (auto* t : ctrl->hinderWidgets) minY = std::min(minY, t->transform()->Position().y), maxY = std::max(maxY, t->transform()->Position().y);
    EXPECT_NEAR(maxY - 1.5f, 1.5f - minY, 1e-4f);
    EXPECT_NE(ctrl->transform()->Position().y, 1.5f);
}

TEST_F(PuzzleLoadTest, ALevelWithoutBlockedCellsRemovesThoseOfTheLevelBefore) {
    ASSERT_TRUE(Load("Hinder"));
    // Shows that the name prefix really finds the blocked cells, which gives the later count of 0
    // its meaning.
    ASSERT_EQ(ChildrenNamed(ctrl->boardBg, "hinder"), 2);
    Reload("Row");
    EXPECT_TRUE(ctrl->hinderWidgets.empty());
    EXPECT_EQ(ChildrenNamed(ctrl->boardBg, "hinder"), 0);
    EXPECT_EQ(ChildrenNamed(ctrl->boardBg, "board"), 4);
    EXPECT_EQ(ctrl->boardInfos.size(), 4u);
}

TEST_F(PuzzleLoadTest, ASmallerLevelDestroysTheSurplusPieces) {
    ASSERT_TRUE(Load("Row"));
    // From four pieces to three, from four hints to two and from four tiles to three; the surplus
    // must leave the object tree as well as the lists.
    Reload("Hinder");
    EXPECT_EQ(ctrl->boxRootWidgets.size(), 3u);
    EXPECT_EQ(ctrl->boxHintRootWidgets.size(), 2u);
    EXPECT_EQ(ChildrenNamed(ctrl->transform(), "boxRoot"), 3);
    EXPECT_EQ(ChildrenNamed(ctrl->transform(), "boxHintRoot"), 2);
    EXPECT_EQ(ChildrenNamed(ctrl->boardBg, "board"), 3);
    EXPECT_EQ(ctrl->NumberOfUnSetBox(), 3);
}

TEST_F(PuzzleLoadTest, ALonePieceSitsOnTheTrayAnchor) {
    ASSERT_TRUE(Load("Single"));
    // The anchor is given in the space of the parent of initPoint and converted, because the cell
    // positions below are scene positions.
    engine::Vector3 anchor = ctrl->initPoint->Parent()->TransformPoint({0, 2.78f, 0});
    for (auto* role : {ctrl->boxRootWidgets[0], ctrl->boxInitRootWidgets[0]}) {
        engine::Vector3 cell = role->BoxWidgets[0]->transform()->Position();
        EXPECT_NEAR(cell.x, anchor.x, 1e-4f);
        EXPECT_NEAR(cell.y, anchor.y, 1e-4f);
    }
    // The level puts this cell at index 5, which is (1,1) on a board 4 wide. In the tray the
    // points count from the piece's own first cell.
    EXPECT_EQ(ctrl->boxInitRootWidgets[0]->Points[0], (Vector2Int{0, 0}));
    EXPECT_EQ(BlocksCoordinate::coordinate()->initCoordinate()->width(), 17);
}

TEST_F(PuzzleLoadTest, PiecesThatOverflowTheFirstTrayGridAreDrawnAtTheNextGridsSize) {
    ASSERT_TRUE(Load("Forty"));
    const BlockCoordinate& tray = *BlocksCoordinate::coordinate()->initCoordinate();
    // The lone piece above gets a tray 17 wide; forty pieces do not fit that grid and move on to
    // this one.
    EXPECT_EQ(tray.width(), 20);
    EXPECT_EQ(tray.height(), 7);
    // The cells are built at the board's size, so the scale divides that out: size * 0.85 / size
    // leaves 0.85 in the tray.
    for (auto* piece : ctrl->boxRootWidgets) EXPECT_NEAR(piece->transform()->LocalScale().x, 0.85f / Board().size(), 1e-5f);
    EXPECT_EQ(ctrl->NumberOfUnSetBox(), 40);
}

// A picture (at its shown scale) as high as the board and twice as wide keeps the board
// at its size: the smaller of the two ratios wins.
TEST_F(PuzzleLoadTest, BoardFitsThePictureByTheTighterSide) {
    // Row has the same board as Wide, so it can be measured before the picture of Wide exists.
    ASSERT_TRUE(Load("Row"));
    const float defaultSize = BlocksCoordinate::coordinate()->defaultCoordinate()->size();
    engine::Bounds board = BoardBounds();
    // The picture of Row may have changed the board's size, so the measured bounds are converted
    // to what they would be at the default size.
    float atDefault = defaultSize / Board().size();
    float width = board.size.x * atDefault, height = board.size.y * atDefault;

    const int pixelsHigh = 400;
    const int pixelsWide = static_cast<int>(std::lround(2 * width / height * pixelsHigh));
    float shownScale = ctrl->LevelSpriteScale;
    // The picture is 400 / (400 * shownScale / height) = height / shownScale units high, and shown
    // at shownScale exactly height. The height ratio is then 1 and the width ratio about 2, so the
    // height decides.
    WritePicture("Wide", pixelsWide, pixelsHigh, pixelsHigh * shownScale / height);
    // Drops the first scene, and ctrl with it, before the second is built; shownScale was copied
    // out beforehand for this reason.
    engine::Engine::Reset();
    ASSERT_TRUE(Load("Wide"));
    // The tolerance is relative because the picture's width is rounded to whole pixels and the
    // sizes pass through several float steps.
    EXPECT_NEAR(Board().size(), defaultSize, 2e-3f * defaultSize);
    EXPECT_NEAR(BoardBounds().size.y, ctrl->LevelSprite->GetBounds().size.y * shownScale, 1e-2f);
}

}  // namespace
