// Frames of the home as the booted game shows it, drawn headless at 540 × 960: resting on
// the main menu, and while its pages slide from tab to tab (each slide is started between
// timed frames, so the figures are those of the frames a slide runs through). Reports
// allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/Main.h"
#include "app/SceneList.h"
#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/RunLoop.h"
#include "puzzle/PackageDefinition.h"
#include "screens/Home.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A player who has finished the first pack, past the splash and on the home; null when
// it does not get there.
Home* OpenHome(benchmark::State& state, std::optional<engine::RunLoop>& loop) {
    engine::RunOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    loop.emplace(options);
    if (!loop->Open()) {
        state.SkipWithError("cannot open the render target");
        return nullptr;
    }
    Main::Start();
    auto first = puzzle::PackageDefinition::Load("Pack01");
    first->SetClearCount(first->GetTotalLevelCount());
    first->ReceiveReward();
    app::LoadFirstScene();
    for (int i = 0; i < 60 * 20; ++i) {
        engine::Engine::Frame(bench::kStep);
        auto* home = dynamic_cast<Home*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME));
        if (home && home->IsActive() && !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning()) {
            for (int k = 0; k < 30; ++k) engine::Engine::Frame(bench::kStep);  // every texture in place
            bench::RunStartUp();
            return home;
        }
    }
    state.SkipWithError("the home never opened");
    return nullptr;
}

// A fresh data folder for one benchmark, gone afterwards.
class DataFolder {
public:
    DataFolder() : path_(std::filesystem::temp_directory_path() / "tw-bench-home") {
        std::filesystem::remove_all(path_);
        engine::Device::SetDataFolder(path_.string());
    }
    ~DataFolder() {
        engine::Device::SetDataFolder("");
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
};

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void Close(std::optional<engine::RunLoop>& loop) {
    engine::Engine::Reset();
    Main::Stop();
    loop.reset();
}

void BM_HomeResting(benchmark::State& state) {
    DataFolder data;
    std::optional<engine::RunLoop> loop;
    if (OpenHome(state, loop)) {
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) engine::Engine::Frame(bench::kStep);
        Report(state, bench::AllocationCount() - before);
    }
    Close(loop);
}

void BM_HomeSliding(benchmark::State& state) {
    DataFolder data;
    std::optional<engine::RunLoop> loop;
    if (Home* home = OpenHome(state, loop)) {
        const int tour[] = {4, 0, 2};  // the main menu to the leaderboard, to the shop, and back
        // One tour first: a page's first showing draws its texts and grows the draw list.
        for (int page : tour) {
            home->OnFooterClickEvent(page);
            while (home->IsTransitioning()) engine::Engine::Frame(bench::kStep);
        }
        size_t next = 0;
        uint64_t allocations = 0;
        for (auto _ : state) {
            if (!home->IsTransitioning()) {
                state.PauseTiming();
                home->OnFooterClickEvent(tour[next++ % std::size(tour)]);
                state.ResumeTiming();
            }
            const uint64_t before = bench::AllocationCount();
            engine::Engine::Frame(bench::kStep);
            allocations += bench::AllocationCount() - before;
        }
        Report(state, allocations);
    }
    Close(loop);
}

}  // namespace

BENCHMARK(BM_HomeResting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeSliding)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
