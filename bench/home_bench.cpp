// Frames of the home as the booted game shows it, drawn headless at 540 × 960: resting on
// the main menu, while its pages slide from tab to tab (each slide is started between
// timed frames, so the figures are those of the frames a slide runs through), and resting
// on the shop page, with its free coins ready and while they count down. Reports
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
#include "screens/ShopFreePackage.h"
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
    DataFolder data;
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
    Close(loop);
}

}  // namespace

BENCHMARK(BM_ShopPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeResting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeSliding)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
