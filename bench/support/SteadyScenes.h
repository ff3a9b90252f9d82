#pragma once
// The steady-state scenes that the benchmarks time and the frame test checks for heap
// allocations: a busy engine, the screen kit with a popup open, and the puzzle while a
// piece is dragged over the board. Each builder leaves the scene settled, so the next
// frame is a steady one; the caller ends it with engine::Engine::Reset().
#include <memory>
#include <string>

#include "platform/Input.h"
#include "platform/Math.h"

namespace puzzle {
class LevelDefinition;
class PackageDefinition;
class PuzzleCtrl;
}  // namespace puzzle

namespace bench {

constexpr float kStep = 1.f / 60.f;

// Runs the booted game's frames until its start-up is over: the cloud SDK's answer and
// login event, the ad network's first banner (5 s in: its strip is built and its load
// tracked) and its first interstitial request (10 s in). Frames after it are steady.
void RunStartUp();

// 2,000 objects with an Update, 100 timed sequences suspended in every kind of wait and
// 300 running tweens.
void BuildBusyEngine();

// The game's services with a full screen and a popup (shield, buttons with listeners, a
// label that follows its button) open above it. Needs a data folder; "" or what went
// wrong. StopFlow ends the services too.
std::string OpenPopupOverScreen();
void StopFlow();

struct LargestLevel {
    std::string label;  // "PACK/LEVEL"
    std::shared_ptr<puzzle::PackageDefinition> pack;
    std::shared_ptr<const puzzle::LevelDefinition> level;
};
// The shipped level with most pieces, then most cells; an empty label when none loads.
const LargestLevel& FindLargestLevel();
// A fresh engine with the largest level on the puzzle's own scene, one frame run; null
// when there is no level.
puzzle::PuzzleCtrl* BuildLargestLevel();

// Holds a finger on the largest piece and moves it every frame between its home and the
// board point two columns over, so the drop preview is tested on the whole shape.
class PieceDrag : public engine::InputSource {
public:
    PieceDrag();
    ~PieceDrag() override;
    PieceDrag(const PieceDrag&) = delete;
    PieceDrag& operator=(const PieceDrag&) = delete;

    // Picks the piece up and drags it until the preview shows; "" or what went wrong.
    std::string Start(puzzle::PuzzleCtrl& ctrl);
    void Feed() override;

private:
    engine::Vector2 a_, b_;
    bool down_ = false;
    int step_ = 0;
};

}  // namespace bench
