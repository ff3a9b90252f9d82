/*
 * Plays the Row and Hinder levels with scripted touches and checks what the controller makes of
 * them. A test loads a level, then presses a piece, drags its anchor over a board cell and
 * releases it; Place and Tap serve as shorthands for whole gestures. Results are read from the
 * piece (set or not, at its slot or at a board point), from the cell's occupant, where -1 means
 * none, and from the controller's move count. The tests that read the counts or clears lists call
 * Listen after Load and before the first touch. A piece that is turned away needs time to fly
 * back, so its slot is checked after 0.25 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleFixture.h"

using namespace puzzle;
using engine::Vector2Int;
using engine::Vector3;

namespace {

using DragTest = testing_support::PuzzleFixture;

TEST_F(DragTest, DroppingOnAFreePlaceSetsThePiece) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    Place(2, {2, 0});
    EXPECT_TRUE(Piece(2)->IsSet);
    EXPECT_EQ(OnCell({2, 0}), 2);
    EXPECT_TRUE(AtBoardPoint(2, {2, 0}));
    // The list holds the running move count as reported, so one drop gives {1} and a second would
    // give {1, 2}.
    EXPECT_EQ(counts, std::vector<int>{1});
    EXPECT_FALSE(Preview(2)->gameObject()->ActiveSelf());
}

TEST_F(DragTest, NoPieceIsPickedUpWhileTouchesAreRefused) {
    struct Case { const char* what; std::function<void(PuzzleCtrl&)> refuse; };
    // Each case sets one condition that must be enough on its own to refuse the touch; the level
    // is otherwise ready to play.
    const Case cases[] = {
        {"the curtain is shown", [](PuzzleCtrl& c) { c.curtain->SetActive(true); }},
        {"the camera is off", [](PuzzleCtrl& c) { c.viewCamera->SetEnabled(false); }},
        {"the level is locked", [](PuzzleCtrl& c) { c.Lock(); }},
        {"no event system runs", [](PuzzleCtrl&) { engine::EventSystem::Current()->SetEnabled(false); }},
        {"the finger is over the interface", [](PuzzleCtrl&) {
             auto* canvas = engine::GameObject::CreateUI("Canvas");
             canvas->AddComponent<engine::Canvas>()->UpdateLayout();
             auto* cover = engine::GameObject::CreateUI("Cover", canvas->transform());
             static_cast<engine::RectTransform*>(cover->transform())->SetSizeDelta({4000, 4000});
             cover->AddComponent<engine::Image>();
         }},
    };
    for (const Case& c : cases) {
        // The refusals switch off engine-wide things such as the current event system, so each
        // case starts from a fresh engine and loads the level again.
        engine::Engine::Reset();
        ASSERT_TRUE(Load("Row"));
        Listen();
        c.refuse(*ctrl);
        RunFrames(1);
        Press(0);
        EXPECT_EQ(ctrl->currentRoot, nullptr) << c.what;
        DragAnchorTo({0, 0});
        Release();
        EXPECT_FALSE(Piece(0)->IsSet) << c.what;
        EXPECT_TRUE(AtSlot(0)) << c.what;
        EXPECT_EQ(ctrl->moveCount, 0) << c.what;
        // A refused press leaves the release with no piece to let go, so neither the move count
        // nor the list grows.
        EXPECT_TRUE(counts.empty()) << c.what;
        // The list outlives the engine reset. EXPECT does not stop the loop, so without this one
        // failing case would make the later ones fail too.
        counts.clear();
    }
}

TEST_F(DragTest, ATapOnAPlacedPieceSendsItBackAndCounts) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    Place(1, {1, 0});
    ASSERT_TRUE(Piece(1)->IsSet);
    Tap(1);
    EXPECT_FALSE(Piece(1)->IsSet);
    // The cell is free as soon as the finger lifts, while the piece is still on its way to the
    // tray.
    EXPECT_EQ(OnCell({1, 0}), -1);
    // The drop is move 1 and the tap that undoes it is move 2: sending a piece back adds to the
    // count and does not take from it.
    EXPECT_EQ(ctrl->moveCount, 2);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    // 0.25 s outlasts the 0.2 s return flight. Slot, tray scale and IsPermitClick are settled only
    // at its end.
    RunSeconds(0.25f);
    EXPECT_TRUE(AtSlot(1));
    EXPECT_NEAR(Piece(1)->transform()->LocalScale().x, ctrl->boxInitRootWidgets[1]->transform()->LocalScale().x, 1e-4f);
    EXPECT_TRUE(Piece(1)->IsPermitClick);
}

TEST_F(DragTest, APressDuringTheReturnFlightIsIgnored) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    Tap(0);  // picked up and let go in the tray: it flies back for 0.2 s
    ASSERT_FALSE(Piece(0)->IsPermitClick);
    Press(0);
    EXPECT_EQ(ctrl->currentRoot, nullptr);
    DragAnchorTo({0, 0});
    Release();
    EXPECT_FALSE(Piece(0)->IsSet);
    EXPECT_EQ(OnCell({0, 0}), -1);
    // The tap made the one move. The ignored press picked nothing up, so its release adds none.
    EXPECT_EQ(ctrl->moveCount, 1);
    RunSeconds(0.25f);
    EXPECT_TRUE(AtSlot(0));

    input.Press({5, 5});  // far from every piece
    RunFrames(2);
    EXPECT_EQ(ctrl->currentRoot, nullptr);
    input.Release({5, 5});
    RunFrames(1);
    EXPECT_EQ(ctrl->moveCount, 1);
}

// Piece 0's anchor is dragged over (0, 0), its home, where the preview shows; then on to
// cells held by pieces 1 to 3.
TEST_F(DragTest, ThePreviewHoldsWithinTwoColumnsAndTheDropLandsThere) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    for (int k = 1; k < 4; ++k) Place(k, {k, 0});
    Press(0);
    DragAnchorTo({0, 0});
    ASSERT_TRUE(Preview(0)->gameObject()->ActiveSelf());
    ASSERT_EQ(ctrl->lastFixedShadowPoint, (Vector2Int{0, 0}));
    // Piece 2 holds (2, 0), so the anchor finds no new place there. Two columns from (0, 0) is
    // still near enough to keep the earlier preview.
    DragAnchorTo({2, 0});
    EXPECT_TRUE(Preview(0)->gameObject()->ActiveSelf());
    EXPECT_EQ(ctrl->lastFixedShadowPoint, (Vector2Int{0, 0}));
    Release();
    EXPECT_TRUE(Piece(0)->IsSet);
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    // Pieces 1 to 3 took three moves, so this drop is the fourth, and the clear reports that
    // number.
    EXPECT_EQ(clears, std::vector<int>{4});
}

TEST_F(DragTest, ThePreviewHidesThreeColumnsAway) {
    ASSERT_TRUE(Load("Row"));
    for (int k = 1; k < 4; ++k) Place(k, {k, 0});
    Press(0);
    DragAnchorTo({0, 0});
    ASSERT_TRUE(Preview(0)->gameObject()->ActiveSelf());
    DragAnchorTo({3, 0});
    EXPECT_FALSE(Preview(0)->gameObject()->ActiveSelf());
    // Going out of range also forgets the remembered point, so the release has no place to drop on
    // and the piece returns to the tray.
    EXPECT_FALSE(ctrl->lastFixedShadowPoint.has_value());
    Release();
    EXPECT_FALSE(Piece(0)->IsSet);
    EXPECT_EQ(OnCell({0, 0}), -1);
    RunSeconds(0.25f);
    EXPECT_TRUE(AtSlot(0));
}

// The pair (0,0) (1,0) of the Hinder level jumps straight to each anchor: no place on
// the way can lend it a preview.
TEST_F(DragTest, NoDropWhereACellHasNoFreeBoardCell) {
    struct Case { const char* what; Vector2Int anchor; bool otherAtHome; };
    const Case cases[] = {
        {"another piece", {1, 0}, true},
        {"a grid cell that is not on the board", {2, 0}, false},
        {"outside the grid", {3, 0}, false},
        {"a blocked cell", {2, 2}, false},
    };
    for (const Case& c : cases) {
        // A piece set by one case would stand in the way of the next, so the level is loaded
        // afresh.
        engine::Engine::Reset();
        ASSERT_TRUE(Load("Hinder"));
        if (c.otherAtHome) Place(1, {2, 0});
        Press(0);
        DragAnchorTo(c.anchor, 1);
        EXPECT_FALSE(Preview(0)->gameObject()->ActiveSelf()) << c.what;
        Release();
        EXPECT_FALSE(Piece(0)->IsSet) << c.what;
        EXPECT_EQ(OnCell({0, 0}), -1) << c.what;
        EXPECT_EQ(OnCell({1, 0}), -1) << c.what;
        // Only the first case puts piece 1 on (2, 0); it must still be there after the refused
        // drop, while in the other cases the cell stays empty.
        EXPECT_EQ(OnCell({2, 0}), c.otherAtHome ? 1 : -1) << c.what;
        RunSeconds(0.25f);
        EXPECT_TRUE(AtSlot(0)) << c.what;
    }
}

TEST_F(DragTest, SwappedPiecesOfOneShapeFillTheBoardWithoutClearing) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    Place(0, {1, 0});
    Place(1, {0, 0});
    Place(2, {2, 0});
    Place(3, {3, 0});
    // No piece is left in the tray, yet pieces 0 and 1 lie on each other's homes. A clear needs
    // the pieces at home, not merely a full board.
    EXPECT_EQ(ctrl->NumberOfUnSetBox(), 0);
    EXPECT_TRUE(clears.empty());
    EXPECT_FALSE(ctrl->IsLocked);
    EXPECT_EQ(ctrl->FindHint(), -1);
}

TEST_F(DragTest, TheClearIsReportedOnceAndThenNothingMoves) {
    ASSERT_TRUE(Load("Row"));
    Listen();
    Tap(3);
    // Piece 3 must have landed before the loop picks it up again, since a press during the flight
    // is ignored.
    RunSeconds(0.25f);
    for (int k = 0; k < 4; ++k) Place(k, {k, 0});
    // One move for the tap and four for the drops make 5.
    EXPECT_EQ(clears, std::vector<int>{5});
    EXPECT_TRUE(ctrl->IsLocked);

    // Once the level is locked the piece must not move at all, so the positions are compared
    // exactly, without a tolerance.
    Vector3 before = Piece(2)->transform()->Position();
    Press(2);
    DragAnchorTo({0, 1});
    Release();
    RunSeconds(0.25f);
    EXPECT_EQ(Piece(2)->transform()->Position(), before);
    EXPECT_TRUE(Piece(2)->IsSet);
    EXPECT_EQ(OnCell({2, 0}), 2);
    EXPECT_EQ(ctrl->moveCount, 5);
    EXPECT_EQ(clears, std::vector<int>{5});
}

}  // namespace
