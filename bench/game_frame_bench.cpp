// One whole frame of the game screen on the path the game draws with, without a GPU:
// logic, draw list, raster and present, while a piece of the largest level is dragged
// (bench::PieceDrag), at 540 × 960. Headless, and in a software window (under a
// virtual X display when DISPLAY is set, else SDL's dummy video driver). An idle frame
// (nothing moves) is measured too: it must cost no raster and no present. Reports
// allocs_per_frame (goal: 0) and drawn_share, the part of the frames run that drew anything.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/RunLoop.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

puzzle::PuzzleCtrl* BuildLargest(benchmark::State& state) {
    puzzle::PuzzleCtrl* ctrl = bench::BuildLargestLevel();
    if (!ctrl) state.SkipWithError("no shipped level found");
    else state.SetLabel(bench::FindLargestLevel().label);
    return ctrl;
}

std::unique_ptr<engine::RunLoop> OpenLoop(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::RunOptions options;
    options.headless = headless;
    options.width = kWidth;
    options.height = kHeight;
    auto loop = std::make_unique<engine::RunLoop>(options);
    if (!loop->Open()) {
        state.SkipWithError("cannot open the render target");
        return nullptr;
    }
    return loop;
}

template <class Step> void Measure(benchmark::State& state, const engine::RunLoop& loop, Step step) {
    const int drawnBefore = loop.FramesDrawn();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["drawn_share"] = (loop.FramesDrawn() - drawnBefore) / frames;
}

void BM_DragFrame(benchmark::State& state) {
    bool headless = state.range(0) != 0;
    auto loop = OpenLoop(state, headless);
    if (!loop) return;
    puzzle::PuzzleCtrl* ctrl = BuildLargest(state);
    bench::PieceDrag drag;
    if (ctrl) {
        if (std::string error = drag.Start(*ctrl); !error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 10; ++i) engine::Engine::Frame(bench::kStep);  // every texture and buffer in place
            Measure(state, *loop, [] { engine::Engine::Frame(bench::kStep); });
        }
    }
    engine::Engine::Reset();
}

void BM_IdleFrame(benchmark::State& state) {
    bool headless = state.range(0) != 0;
    auto loop = OpenLoop(state, headless);
    if (!loop) return;
    if (BuildLargest(state)) {
        for (int i = 0; i < 10; ++i) engine::Engine::Frame(bench::kStep);
        Measure(state, *loop, [] { engine::Engine::Frame(bench::kStep); });
    }
    engine::Engine::Reset();
}

}  // namespace

// Argument: 1 headless, 0 in a window.
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
