/*
 * Checks which piece a hint picks, how it carries that piece home, and how it meets touches,
 * restarts and clears that happen meanwhile. FindHint names the piece or gives -1, UseHint starts
 * a timed sequence, and the tests run frames until that sequence is over before they look at the
 * result. A hinted piece becomes fixed on its home, and the hint itself adds nothing to the move
 * count. The numbers in the clears list therefore come from releases alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleFixture.h"
#include "ui/GInputBlocker.h"

using namespace puzzle;
using engine::Vector2Int;

namespace {

// The Hint level: piece 0 is the pair (0,0) (0,1); pieces 1 to 3 single cells on row 0.
class HintTest : public testing_support::PuzzleFixture {
protected:
    static constexpr float kHintSeconds = 0.55f;  // the 0.5 s sequence, rounded up to frames
    // Asks for the expected piece, starts the hint and waits it out. A failed ASSERT leaves only
    // this helper and not the calling test, so later checks may then fail as well.
    void Hint(int expected) {
        ASSERT_EQ(ctrl->FindHint(), expected);
        ASSERT_TRUE(ctrl->UseHint());
        RunSeconds(kHintSeconds);
    }
    // True when the piece is set, none of its cells has a live collider, so that a press can't
    // find it, and none of its outlines is showing.
    bool Fixed(int k) const {
        for (auto* cell : Piece(k)->BoxWidgets)
            if (cell->boxCollider->Enabled()) return false;
        for (auto* sub : Piece(k)->SubBoxWidgets)
            for (auto* edge : sub->Outlines)
                if (edge->gameObject()->ActiveSelf()) return false;
        return Piece(k)->IsSet;
    }
};

TEST_F(HintTest, OnAnEmptyBoardHintsGoInPieceOrder) {
    ASSERT_TRUE(Load("Hint"));
    Hint(0);
    EXPECT_TRUE(Fixed(0));
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_EQ(OnCell({0, 1}), 0);
    Hint(1);
    EXPECT_TRUE(Fixed(1));
    EXPECT_EQ(ctrl->FindHint(), 2);
    // Two hints have placed two pieces, yet no move is counted.
    EXPECT_EQ(ctrl->moveCount, 0);
}

TEST_F(HintTest, APieceAtHomeIsSkipped) {
    ASSERT_TRUE(Load("Hint"));
    Place(0, {0, 0});
    Place(2, {2, 0});
    EXPECT_EQ(ctrl->FindHint(), 1);
    Hint(1);
    // Piece 1 is now fixed and piece 2 was already at home, so the search passes over both.
    EXPECT_EQ(ctrl->FindHint(), 3);
}

TEST_F(HintTest, AnIntruderOnTheHomeGoesBackToTheTray) {
    ASSERT_TRUE(Load("Hint"));
    Place(3, {0, 0});  // a single cell covering half of piece 0's home
    ASSERT_EQ(OnCell({0, 0}), 3);
    Hint(0);
    EXPECT_FALSE(Piece(3)->IsSet);
    EXPECT_TRUE(AtSlot(3));
    EXPECT_TRUE(Fixed(0));
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_EQ(OnCell({0, 1}), 0);
    // The intruder goes to its tray slot and not to its own home, which stays empty.
    EXPECT_EQ(OnCell({3, 0}), -1);
    EXPECT_EQ(ctrl->moveCount, 1);
}

TEST_F(HintTest, TheHintThatFillsTheLastHomeClears) {
    ASSERT_TRUE(Load("Hint"));
    Listen();
    for (int k = 1; k < 4; ++k) Place(k, {k, 0});
    Hint(0);
    // The three drops are counted and the hint is not, so the clear reports 3.
    EXPECT_EQ(clears, std::vector<int>{3});
    EXPECT_TRUE(ctrl->IsLocked);
    EXPECT_EQ(ctrl->FindHint(), -1);
    EXPECT_FALSE(ctrl->UseHint());
}

TEST_F(HintTest, SwappedPiecesOfOneShapeLeaveNoHint) {
    ASSERT_TRUE(Load("Hint"));
    Listen();
    Place(0, {0, 0});
    Place(1, {2, 0});
    Place(2, {1, 0});
    Place(3, {3, 0});
    // Pieces 1 and 2 have the same shape and lie on each other's homes. With the whole board
    // covered there is nothing to offer, and UseHint refuses to start.
    EXPECT_EQ(ctrl->FindHint(), -1);
    EXPECT_FALSE(ctrl->UseHint());
    EXPECT_TRUE(clears.empty());
}

TEST_F(HintTest, RestartKeepsHintedPiecesAndSendsTheOthersBack) {
    ASSERT_TRUE(Load("Hint"));
    Hint(0);
    Place(1, {1, 0});
    Place(3, {2, 0});
    // Pieces 0, 1 and 3 are on the board, by hint or by hand, which leaves only piece 2 in the
    // tray.
    ASSERT_EQ(ctrl->NumberOfUnSetBox(), 1);
    ctrl->UseReply();
    RunSeconds(0.25f);
    EXPECT_TRUE(Fixed(0));
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    EXPECT_TRUE(AtSlot(1));
    EXPECT_TRUE(AtSlot(3));
    EXPECT_EQ(ctrl->NumberOfUnSetBox(), 3);
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_EQ(OnCell({1, 0}), -1);
    EXPECT_EQ(OnCell({2, 0}), -1);
    // The two drops stay counted: a restart neither resets the count nor adds to it.
    EXPECT_EQ(ctrl->moveCount, 2);
    EXPECT_EQ(ctrl->FindHint(), 1);
}

// The piece in the hand is not on the board: its release decides where it goes.
TEST_F(HintTest, RestartLeavesThePieceInThePlayersHand) {
    ASSERT_TRUE(Load("Hint"));
    Place(1, {1, 0});
    Press(1);
    // The restart comes between press and release, so the held piece must stay with the finger and
    // still land where it is dropped.
    ctrl->UseReply();
    DragAnchorTo({2, 0});
    Release();
    RunSeconds(0.25f);
    EXPECT_TRUE(Piece(1)->IsSet);
    EXPECT_TRUE(AtBoardPoint(1, {2, 0}));
    EXPECT_EQ(OnCell({2, 0}), 1);
    EXPECT_EQ(OnCell({1, 0}), -1);
}

TEST_F(HintTest, AHintedPieceCannotBePickedUp) {
    ASSERT_TRUE(Load("Hint"));
    Hint(0);
    Press(0);
    // Its colliders went off when the hint fixed it, so the press finds no piece and the later
    // release counts no move.
    EXPECT_EQ(ctrl->currentRoot, nullptr);
    DragAnchorTo({3, 0});
    Release();
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_EQ(ctrl->moveCount, 0);
}

TEST_F(HintTest, AHintTakesThePieceOutOfThePlayersHand) {
    ASSERT_TRUE(Load("Hint"));
    Listen();
    Press(0);
    ASSERT_EQ(ctrl->currentRoot, Piece(0));
    ASSERT_TRUE(ctrl->UseHint());
    RunSeconds(kHintSeconds);
    // The finger is still down but no longer holds the piece, so this drag must leave it on its
    // home.
    DragAnchorTo({2, 0});
    Release();
    RunSeconds(0.25f);
    EXPECT_TRUE(Fixed(0));
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    EXPECT_FALSE(Preview(0)->gameObject()->ActiveSelf());
    // Every release counts, this one too: the free-hint offer runs on the move count.
    EXPECT_EQ(ctrl->moveCount, 1);
    EXPECT_EQ(counts, std::vector<int>{1});
    for (int k = 1; k < 4; ++k) Place(k, {k, 0});
    // The release after the hint was move 1, and the three drops bring the count to 4.
    EXPECT_EQ(clears, std::vector<int>{4});
}

TEST_F(HintTest, TouchesAreBlockedWhileTheHintRuns) {
    GInputBlocker::RegisterTemplate();
    GInputBlocker blocker;
    // The blocker is awake before the hint starts, so that IsBlocking can show the hint turning it
    // on and off again.
    blocker.OnAwake();
    ASSERT_TRUE(Load("Hint"));
    ASSERT_TRUE(ctrl->UseHint());
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    Press(2);
    EXPECT_EQ(ctrl->currentRoot, nullptr);
    Release();
    RunSeconds(kHintSeconds);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    // The press was blocked and nothing was in the hand, so this release is not a move, unlike one
    // whose piece a hint took away.
    EXPECT_EQ(ctrl->moveCount, 0);
    Press(2);
    EXPECT_EQ(ctrl->currentRoot, Piece(2));
    Release();
}

// Piece 1 is held with its preview on (0, 0) when a hint fills that cell with piece 0.
TEST_F(HintTest, APreviewOverTakenCellsDropsNothing) {
    ASSERT_TRUE(Load("Hint"));
    Listen();
    Press(1);
    DragAnchorTo({0, 0});
    ASSERT_TRUE(Preview(1)->gameObject()->ActiveSelf());
    Hint(0);
    EXPECT_FALSE(Preview(1)->gameObject()->ActiveSelf()) << "the preview no longer shows where the piece would land";
    Release();
    RunSeconds(0.25f);
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_EQ(OnCell({0, 1}), 0);
    EXPECT_FALSE(Piece(1)->IsSet);
    EXPECT_TRUE(AtSlot(1));
    // Letting the piece go counts as a move even though it lands nowhere; the three drops that
    // follow make 4.
    EXPECT_EQ(ctrl->moveCount, 1);
    for (int k = 1; k < 4; ++k) Place(k, {k, 0});
    EXPECT_EQ(clears, std::vector<int>{4});
}

// The last piece is dropped home while the hint that placed the one before is still fading.
TEST_F(HintTest, AClearDuringTheHintsFadeIsReportedOnce) {
    ASSERT_TRUE(Load("Hint"));
    Listen();
    Place(0, {0, 0});
    Place(1, {1, 0});
    Press(3);
    DragAnchorTo({3, 0});
    ASSERT_EQ(ctrl->FindHint(), 2);
    ASSERT_TRUE(ctrl->UseHint());
    // After 0.3 s the hinted piece is in place but the sequence still runs. The release now
    // completes the board, and the end of the sequence must not report the clear a second time.
    RunSeconds(0.3f);
    Release();
    RunSeconds(kHintSeconds);
    EXPECT_EQ(clears, std::vector<int>{3});
    EXPECT_TRUE(ctrl->IsLocked);
}

// The pulse follows the game's clock, not the time since the piece was shown.
TEST_F(HintTest, ThePulseFollowsTheRunningTime) {
    ASSERT_TRUE(Load("Hint"));
    RunSeconds(0.3f);
    BoxRootWidgetHandler* hint = ctrl->boxHintRootWidgets[0];
    hint->gameObject()->SetActive(true);
    RunFrames(1);
    float expected = std::fabs(std::sin(engine::Mathf::PI * static_cast<float>(engine::Time::GameTime()))) * 0.5f;
    // At 0.3 s the alpha would be about 0.5 * sin(54°) = 0.40. A pulse timed from the showing
    // would be near 0 after one frame, so the bound keeps the two apart.
    ASSERT_GT(expected, 0.1f);
    for (auto* cell : hint->BoxWidgets) EXPECT_NEAR(cell->SpriteRenderer->GetColor().a, expected, 1e-3f);
}

// Piece 1 is let go over (0, 0) while piece 0 is still flying there.
TEST_F(HintTest, APieceDroppedOnTheHomeDuringTheFlightGoesBack) {
    ASSERT_TRUE(Load("Hint"));
    Press(1);
    DragAnchorTo({0, 0});
    ASSERT_TRUE(ctrl->UseHint());
    // Two frames are a small part of the 0.5 s sequence, so piece 0 is still in flight when piece
    // 1 is let go.
    RunFrames(2);
    Release();
    RunSeconds(kHintSeconds);
    EXPECT_EQ(OnCell({0, 0}), 0);
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    EXPECT_FALSE(Piece(1)->IsSet);
    EXPECT_TRUE(AtSlot(1));
}

// The hint's flight cuts the return short; the piece is not left marked as returning.
TEST_F(HintTest, APieceHintedOnItsWayBackIsNoLongerReturning) {
    ASSERT_TRUE(Load("Hint"));
    Tap(0);
    ASSERT_FALSE(Piece(0)->IsPermitClick);
    Hint(0);
    EXPECT_TRUE(Fixed(0));
    EXPECT_TRUE(AtBoardPoint(0, {0, 0}));
    // The return flight would have set this flag at its end. As the hint cut it short, the hint
    // has to restore it.
    EXPECT_TRUE(Piece(0)->IsPermitClick);
}

}  // namespace
