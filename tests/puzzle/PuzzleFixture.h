#pragma once
// A puzzle played through the real input path: a small pack written to a temporary
// content folder, the developer puzzle scene (camera, controller, input reader, event
// system), and a scripted finger that presses, drags and releases like a player.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "puzzle/BlockCoordinate.h"
#include "support/EngineFixture.h"

namespace puzzle {
class BoxRootWidgetHandler;
class PuzzleCtrl;
}  // namespace puzzle

namespace testing_support {

class PuzzleFixture : public EngineFixture {
protected:
    static constexpr const char* kPack = "FixturePack";

    // The fixture pack's levels, each on a hexagon board (cell = x + y * Width):
    //   Row:    4 × 2, four single cells (0,0) (1,0) (2,0) (3,0)
    //   Hint:   4 × 2, piece 0 = (0,0) (0,1), then single cells (1,0) (2,0) (3,0)
    //   Hinder: 4 × 3, pieces 0 = (0,0) (1,0) and 1 = (2,0) at home, piece 2 a spare
    //           without a home (Blockcount 2); blocked cells (0,2) and (3,2)
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    //   Wide:   the board of Row; its picture is written by the test that loads it
    //   Single: 4 × 2, one single cell (1,1)
    //   Forty:  8 × 5, forty single cells: more than the first tray grid takes
    // Writes an opaque picture for a level of the fixture pack.
    static void WritePicture(const std::string& level, int width, int height, float pixelsPerUnit = 10);
    static void WriteLevel(const std::string& level, const std::string& json);

    void TearDown() override;

    // Builds the scene for a level of the fixture pack and runs the first frame.
    puzzle::PuzzleCtrl* Load(const std::string& level);

    static puzzle::BlockCoordinate& Board();
    engine::Vector3 AnchorWorld(int piece) const;
    // Scene position of a board point (the board grid lives in the controller's space).
    engine::Vector3 BoardWorld(engine::Vector2Int point) const;
    engine::Vector2 ToScreen(engine::Vector3 world) const;

    // Presses on the piece's anchor cell and waits for the pick-up.
    void Press(int piece);
    // Moves the finger until the held piece's anchor lies over the point: in small steps,
    // or in the given number of frames (1: a jump straight there).
    void DragAnchorTo(engine::Vector2Int point, int steps = 0);
    void Release();
    // Press, drag to the point, release, and let any return flight end.
    void Place(int piece, engine::Vector2Int point);
    // Press and release on the piece without moving.
    void Tap(int piece);

    puzzle::BoxRootWidgetHandler* Piece(int k) const;
    puzzle::BoxRootWidgetHandler* Preview(int k) const;
    // The piece on a board cell: -1 when free, -2 when the board has no such cell.
    int OnCell(engine::Vector2Int p) const;
    // Back in the tray, on its slot.
    bool AtSlot(int k) const;
    // Lying with its anchor on the board point.
    bool AtBoardPoint(int k, engine::Vector2Int p) const;
    // Records the clears and move counts the controller reports.
    void Listen();

    engine::ScriptedInput input;
    puzzle::PuzzleCtrl* ctrl = nullptr;
    std::vector<int> clears, counts;

private:
    engine::Vector2 finger_;
    engine::Vector3 grip_;  // anchor minus finger, in the scene, while a piece is held
};

}  // namespace testing_support
