// The puzzle's hot paths on the largest shipped level (most pieces, then most cells):
// loading it (tray grid choice included), one frame of dragging a piece over the board
// (the drop-preview test runs every frame; reports allocs_per_frame, goal 0), and the
// hint search on a board where every piece is at home (every piece is compared).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"
#include "support/AllocCounter.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

constexpr float kStep = 1.f / 60.f;

struct Largest {
    std::string label;  // "PACK/LEVEL"
    std::shared_ptr<puzzle::PackageDefinition> pack;
    std::shared_ptr<const puzzle::LevelDefinition> level;
};

const Largest& LargestLevel() {
    static Largest best = [] {
        Largest found;
        size_t pieces = 0, cells = 0;
        auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
        if (!catalogue) return found;
        for (engine::Json entry : catalogue->Root().Find("Packages").Items()) {
            std::string name(entry.Find("m_PackageDefinition").AsString());
            auto pack = puzzle::PackageDefinition::Load(name);
            if (!pack) continue;
            for (auto& level : pack->Levels) {
                if (!level) continue;
                size_t c = 0;
                for (auto& piece : level->Levels) c += piece.Array.size();
                if (level->Levels.size() > pieces || (level->Levels.size() == pieces && c > cells)) {
                    pieces = level->Levels.size(), cells = c;
                    found = {name + "/" + level->name(), pack, level};
                }
            }
        }
        return found;
    }();
    return best;
}

puzzle::PuzzleCtrl* BuildLargest(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Time::SetFixedStep(kStep);
    engine::Screen::SetSize(540, 960);
    const Largest& largest = LargestLevel();
    puzzle::PuzzleCtrl* ctrl = largest.level ? puzzle::BuildPuzzleDevScene(largest.label) : nullptr;
    if (!ctrl) {
        state.SkipWithError("no shipped level found");
        return nullptr;
    }
    state.SetLabel(largest.label);
    engine::Engine::Frame(kStep);
    return ctrl;
}

// A fresh hexagon grid set sized for the level, as the game screen makes for every level.
void FreshGrid(const puzzle::LevelDefinition& level) {
    puzzle::BlocksCoordinate::coordinate() = std::make_unique<puzzle::BlockHexaCoordinate>();
    puzzle::BlockCoordinate* board = puzzle::BlocksCoordinate::coordinate()->coordinate();
    board->set_width(level.Width);
    board->set_height(level.Height);
}

// Loading again into the same controller: every view object is reused by list position.
void BM_LoadLevel(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = BuildLargest(state);
    if (!ctrl) return;
    const Largest& largest = LargestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        FreshGrid(*largest.level);
        state.ResumeTiming();
        ctrl->LoadLevel(*largest.pack, largest.level);
        state.PauseTiming();
        engine::Engine::Frame(kStep);  // the temporary measuring tiles leave
        state.ResumeTiming();
    }
    const puzzle::BlockCoordinate& tray = *puzzle::BlocksCoordinate::coordinate()->initCoordinate();
    state.counters["tray_columns"] = tray.width();
    state.counters["tray_rows"] = tray.height();
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

// The first load of a screen: the scene, its controller and every view object are new.
// The picture stays decoded (held here), as decoding the PNG would take most of the time.
void BM_LoadLevelIntoNewScene(benchmark::State& state) {
    const Largest& largest = LargestLevel();
    if (!largest.level) {
        state.SkipWithError("no shipped level found");
        return;
    }
    state.SetLabel(largest.label);
    auto picture = engine::Resources::LoadSprite("Game/Images/" + largest.label);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(puzzle::BuildPuzzleDevScene(largest.label));
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadLevelIntoNewScene)->Unit(benchmark::kMicrosecond);

// Holds one finger down and moves it between two places every frame.
class Finger : public engine::InputSource {
public:
    Vector2 a, b;
    void Feed() override {
        if (!down_) {
            engine::Input::PushEvent(engine::InputEvent::TouchDown(1, a));
            down_ = true;
            return;
        }
        engine::Input::PushEvent(engine::InputEvent::TouchMove(1, (++step_ % 2) ? b : a));
    }

private:
    bool down_ = false;
    int step_ = 0;
};

Vector2 ToScreen(const puzzle::PuzzleCtrl& ctrl, Vector3 world) {
    Vector3 s = ctrl.viewCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The piece with most cells is held over the board; its anchor moves between its own
// home and the board point two columns over, so the preview test runs on the whole shape.
void BM_DragFrame(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = BuildLargest(state);
    if (!ctrl) return;
    size_t k = 0;
    for (size_t i = 0; i < ctrl->boxRootWidgets.size(); ++i)
        if (ctrl->boxRootWidgets[i]->BoxWidgets.size() > ctrl->boxRootWidgets[k]->BoxWidgets.size()) k = i;
    puzzle::BoxRootWidgetHandler* piece = ctrl->boxRootWidgets[k];
    auto anchor = [piece] { return piece->BoxWidgets.front()->transform()->Position(); };

    Finger finger;
    finger.a = finger.b = ToScreen(*ctrl, anchor());
    engine::Input::AddSource(&finger);
    engine::Engine::Frame(kStep);
    engine::Engine::Frame(kStep);
    if (ctrl->currentRoot != piece) {
        state.SkipWithError("the press did not pick the piece up");
        engine::Input::RemoveSource(&finger);
        return;
    }
    Vector3 grip = anchor() - ctrl->viewCamera->ScreenToWorldPoint({finger.a.x, finger.a.y, 0});
    const puzzle::BlockCoordinate& board = *puzzle::BlocksCoordinate::coordinate()->coordinate();
    Vector2Int home = board.IndexToPuzzle(ctrl->currentlevel->Levels[k].Array.front());
    auto over = [&](Vector2Int p) { return ToScreen(*ctrl, ctrl->transform()->TransformPoint(board.PuzzleToWorld(p)) - grip); };
    finger.a = over(home);
    finger.b = over({home.x + 2, home.y});
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);
    if (!ctrl->lastFixedShadowPoint) state.SkipWithError("the preview never showed");

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    engine::Input::RemoveSource(&finger);
    engine::Engine::Reset();
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

void BM_FindHintOnAFullBoard(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = BuildLargest(state);
    if (!ctrl) return;
    for (auto& record : ctrl->boardInfos) record.index = record.targetIndex;
    for (auto _ : state) benchmark::DoNotOptimize(ctrl->FindHint());
    engine::Engine::Reset();
}
BENCHMARK(BM_FindHintOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
