/*
 * Drives a level with scripted touches until the puzzle clears or the tries run out. Start
 * subscribes to the clear event and launches IEPlay, which hands each unplaced piece to IEPlace in
 * turn and reports through onDone. The clear handler changes state_ from outside the coroutine, so
 * the loops test it between pieces to stop early. ctrl must be set before Start runs.
 */
#include "puzzle/PuzzleBot.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PuzzleCtrl.h"

namespace puzzle {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kStepPixels = 14;  // well above the 20 px² drag threshold
constexpr int kSettleFrames = 16;  // lets a return flight (0.2 s) end

Vector2 ToScreen(const engine::Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

PuzzleBot::PuzzleBot() = default;
PuzzleBot::~PuzzleBot() = default;

void PuzzleBot::Start() {
    input_ = std::make_unique<engine::ScriptedInput>();
    clearId_ = ctrl->onPuzzleClear.Add([this](int moves) {
        state_ = State::Cleared;
        moves_ = moves;
    });
    StartCoroutine(IEPlay());
}

void PuzzleBot::OnDestroy() {
    if (PuzzleCtrl* c = ctrl.Get()) c->onPuzzleClear.Remove(clearId_);
}

engine::Sequence PuzzleBot::IEPlay() {
    co_await engine::WaitForFrames(2);
    // Pieces numbered from Blockcount on have no home on the board and are left alone. Without a
    // level the count is 0 and the run ends as Failed.
    int pieces = ctrl->currentlevel ? std::min<int>(ctrl->currentlevel->Blockcount, static_cast<int>(ctrl->boxRootWidgets.size())) : 0;
    // Two rounds: a piece whose drop was refused gets another try.
    for (int round = 0; round < 2 && state_ == State::Playing; ++round)
        for (int k = 0; k < pieces && state_ == State::Playing && ctrl; ++k)
            if (!ctrl->boxRootWidgets[static_cast<size_t>(k)]->IsSet) co_await IEPlace(k);
    if (state_ != State::Cleared) state_ = State::Failed;
    if (onDone) onDone(state_, state_ == State::Cleared || !ctrl ? moves_ : ctrl->moveCount);
}

engine::Sequence PuzzleBot::IEPlace(int k) {
    BoxRootWidgetHandler* piece = ctrl->boxRootWidgets[static_cast<size_t>(k)];
    if (piece->BoxWidgets.empty() || !piece->BoxWidgets.front()) co_return;
    const engine::Camera& camera = *ctrl->viewCamera;
    auto anchorWorld = [piece] { return piece->BoxWidgets.front()->transform()->Position(); };
    const BlockCoordinate& board = *BlocksCoordinate::coordinate()->coordinate();
    Vector3 home = ctrl->transform()->TransformPoint(board.PuzzleToWorld(board.IndexToPuzzle(ctrl->currentlevel->Levels[static_cast<size_t>(k)].Array.front())));

    Vector2 from = ToScreen(camera, anchorWorld());
    input_->Press(from);
    co_await engine::WaitForFrames(2);  // the press lands and the piece jumps above the finger
    Vector3 finger = camera.ScreenToWorldPoint({from.x, from.y, 0});
    // Measured after the press, when the piece has already jumped; aiming at home minus this
    // offset brings the anchor cell, not the finger, onto its home.
    Vector3 offset = anchorWorld() - finger;
    Vector2 to = ToScreen(camera, home - offset);
    // A 100 px drag takes ceil(100 / 14) = 8 moves of 12.5 px; a very short one still takes 3.
    int steps = std::max(3, static_cast<int>(std::ceil(Vector2::Distance(from, to) / kStepPixels)));
    for (int i = 1; i <= steps; ++i) {
        input_->Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        co_await engine::NextFrame();
    }
    input_->Release(to);
    co_await engine::WaitForFrames(kSettleFrames);
}

}  // namespace puzzle
