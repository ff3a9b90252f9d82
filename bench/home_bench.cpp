// Frames of the home as the booted game shows it, drawn headless at 540 × 960: resting on
// the main menu, while its pages slide from tab to tab (each slide is started between
// timed frames, so the figures are those of the frames a slide runs through), and resting
// on the shop page, with its free coins ready and while they count down. Reports
// allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/GameDefine.h"
#include "platform/Engine.h"
#include "platform/RunLoop.h"
#include "screens/Home.h"
#include "screens/ShopFreePackage.h"
#include "support/AllocCounter.h"
#include "support/BootedHome.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"

namespace {

// A player who has finished the first pack, on the home with every texture in place and
// the start-up behind; null when it does not get there.
Home* OpenHome(benchmark::State& state, std::optional<engine::RunLoop>& loop) {
    std::string error;
    Home* home = bench::OpenBootedHome(loop, error);
    if (!home) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int k = 0; k < 30; ++k) engine::Engine::Frame(bench::kStep);  // every texture in place
    bench::RunStartUp();
    return home;
}

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_HomeResting(benchmark::State& state) {
    bench::BenchDataFolder data("tw-bench-home");
    std::optional<engine::RunLoop> loop;
    if (OpenHome(state, loop)) {
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) engine::Engine::Frame(bench::kStep);
        Report(state, bench::AllocationCount() - before);
    }
    bench::CloseBootedHome(loop);
}

void BM_HomeSliding(benchmark::State& state) {
    bench::BenchDataFolder data("tw-bench-home");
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
    bench::CloseBootedHome(loop);
}

// The home on its shop page, settled; null when it does not get there.
GState* OpenShopPage(benchmark::State& state, std::optional<engine::RunLoop>& loop) {
    Home* home = OpenHome(state, loop);
    if (!home) return nullptr;
    home->OnFooterClickEvent(0);
    for (int i = 0; i < 60 && (home->IsTransitioning() || GInputBlocker::IsBlocking()); ++i) engine::Engine::Frame(bench::kStep);
    // Fifteen seconds on the page: its first showing draws its texts and grows the draw
    // list, and the ad network's first banner and interstitial loads are behind it.
    for (int k = 0; k < 60 * 15; ++k) engine::Engine::Frame(bench::kStep);
    GState* shop = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_SHOP);
    if (!shop || !shop->IsActive()) {
        state.SkipWithError("the shop page never showed");
        return nullptr;
    }
    return shop;
}

void BM_ShopPage(benchmark::State& state) {
    bench::BenchDataFolder data("tw-bench-home");
    std::optional<engine::RunLoop> loop;
    if (GState* shop = OpenShopPage(state, loop)) {
        // With state.range(0) the free coins are taken first, so the cell counts down.
        if (state.range(0)) {
            shop->GetComponentInChildren<ShopFreePackage>()->OnClick();
            for (int k = 0; k < 60 * 3; ++k) engine::Engine::Frame(bench::kStep);
        }
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) engine::Engine::Frame(bench::kStep);
        Report(state, bench::AllocationCount() - before);
    }
    bench::CloseBootedHome(loop);
}

}  // namespace

BENCHMARK(BM_ShopPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeResting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeSliding)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
