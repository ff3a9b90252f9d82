// The puzzle's hot paths on the largest shipped level (most pieces, then most cells):
// loading it (tray grid choice included), one frame of dragging a piece over the board
// (the drop-preview test runs every frame; reports allocs_per_frame, goal 0), and the
// hint search on a board where every piece is at home (every piece is compared).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "puzzle/Coordinate.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"

namespace {

puzzle::PuzzleCtrl* BuildLargest(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = bench::BuildLargestLevel();
    if (!ctrl) {
        state.SkipWithError("no shipped level found");
        return nullptr;
    }
    state.SetLabel(bench::FindLargestLevel().label);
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
    const bench::LargestLevel& largest = bench::FindLargestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        FreshGrid(*largest.level);
        state.ResumeTiming();
        ctrl->LoadLevel(*largest.pack, largest.level);
        state.PauseTiming();
        engine::Engine::Frame(bench::kStep);  // the temporary measuring tiles leave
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
    const bench::LargestLevel& largest = bench::FindLargestLevel();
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

// The piece with most cells is held over the board; its anchor moves between its own
// home and the board point two columns over, so the preview test runs on the whole shape.
void BM_DragFrame(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = BuildLargest(state);
    if (!ctrl) return;
    bench::PieceDrag drag;
    if (std::string error = drag.Start(*ctrl); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(bench::kStep);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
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
