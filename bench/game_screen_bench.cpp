// The game screen on the booted game, headless at 540 x 960 with rendering on. Entering a
// level: from the call to change screens (its fade given no time, so what is timed is the
// work) through the level's load to its first frame drawn, for the first level and for the
// largest shipped one, frames paced at 60 a second as the game runs them; the level's
// picture is read on a worker meanwhile. The time is the main thread's CPU time (goal: at
// most 50 ms); latency_ms is the clock's time from the call to the first frame. The
// steady frames of a level: a piece dragged over the board of the largest level, and the
// reward panel waiting with its needle running. Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/DevPlay.h"
#include "app/Main.h"
#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Time.h"
#include "puzzle/Game.h"
#include "puzzle/PuzzleCtrl.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kMaxEntrySeconds = 5;

struct Booted {
    std::filesystem::path dir;
    std::unique_ptr<engine::RunLoop> loop;
};

std::unique_ptr<Booted> Boot(benchmark::State& state) {
    auto booted = std::make_unique<Booted>();
    booted->dir = std::filesystem::temp_directory_path() / "tw-bench-game";
    std::filesystem::remove_all(booted->dir);
    engine::Device::SetDataFolder(booted->dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(bench::kStep);
    engine::RunOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    booted->loop = std::make_unique<engine::RunLoop>(options);
    if (!booted->loop->Open()) {
        state.SkipWithError("cannot open the render target");
        return nullptr;
    }
    Main::Start();
    engine::Log::SetEnabled(false);
    bench::RunStartUp();
    return booted;
}

void End(std::unique_ptr<Booted> booted) {
    engine::Engine::Reset();
    Main::Stop();
    booted->loop.reset();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(booted->dir);
}

puzzle::Game* Playing() {
    auto* game = dynamic_cast<puzzle::Game*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_GAME));
    bool ready = game && game->IsActive() && game->Level && !GFlow::Instance()->IsTransitioning() && !GInputBlocker::IsBlocking();
    return ready ? game : nullptr;
}

// Frames from the change's start to the level's first frame drawn, each starting 1/60 s
// after the one before; 0 when it never came. latency: the clock's milliseconds.
int Enter(puzzle::GameData data, double* latency = nullptr) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kMaxEntrySeconds));
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bench::kStep));
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, data);
    for (int frames = 1; Clock::now() < deadline; ++frames) {
        const auto frameStart = Clock::now();
        engine::Engine::Frame(bench::kStep);
        if (Playing()) {
            if (latency) *latency += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            return frames;
        }
        std::this_thread::sleep_until(frameStart + step);
    }
    return 0;
}

bool Place(benchmark::State& state, const std::string& label, puzzle::GameData& data) {
    if (app::FindLevel(label, data)) {
        state.SetLabel(label);
        return true;
    }
    state.SkipWithError(("no level " + label).c_str());
    return false;
}

// Argument: 0 the first level, 1 the largest.
void BM_EnterLevel(benchmark::State& state) {
    auto booted = Boot(state);
    puzzle::GameData data;
    std::string label = state.range(0) ? bench::FindLargestLevel().label : app::kFirstLevel;
    if (!booted || !Place(state, label, data)) return;
    int frames = Enter(data);  // fonts, pictures and sounds are loaded once a run
    int total = 0;
    double latency = 0;
    for (auto _ : state) {
        frames = Enter(data, &latency);
        if (!frames) {
            state.SkipWithError("the level never came on screen");
            break;
        }
        total += frames;
    }
    const double entries = static_cast<double>(state.iterations());
    state.counters["frames_per_entry"] = static_cast<double>(total) / entries;
    state.counters["latency_ms"] = latency / entries;
    End(std::move(booted));
}
BENCHMARK(BM_EnterLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

void Measure(benchmark::State& state) {
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(bench::kStep);  // every texture and buffer in place
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(bench::kStep);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_DragFrame(benchmark::State& state) {
    auto booted = Boot(state);
    puzzle::GameData data;
    if (!booted || !Place(state, bench::FindLargestLevel().label, data)) return;
    if (!Enter(data)) {
        state.SkipWithError("the level never came on screen");
    } else {
        bench::PieceDrag drag;
        if (std::string error = drag.Start(*Playing()->puzzleCtrl); !error.empty()) state.SkipWithError(error.c_str());
        else Measure(state);
    }
    End(std::move(booted));
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RewardPanelFrame(benchmark::State& state) {
    auto booted = Boot(state);
    puzzle::GameData data;
    if (!booted || !Place(state, "Pack02/Level01", data)) return;
    puzzle::Game* game = Enter(data) ? Playing() : nullptr;
    if (game) {
        game->OnPuzzleClear(1);
        for (int i = 0; i < 600 && game->RewardCoinStatus != -1; ++i) engine::Engine::Frame(bench::kStep);
        for (int i = 0; i < 60; ++i) engine::Engine::Frame(bench::kStep);  // the panel's fade ends
    }
    if (!game || game->RewardCoinStatus != -1) state.SkipWithError("the reward panel never came");
    else Measure(state);
    End(std::move(booted));
}
BENCHMARK(BM_RewardPanelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
