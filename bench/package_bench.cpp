// A frame of the pack page scrolling through all its rows, up and down, as a finger flings
// it: rows leave the view, go back to their pool and come in again as other packs, with
// their faces, texts, bars and thumbnails rewritten. The whole frame: logic, draw list,
// raster and present, headless at 540 × 960. Reports allocs_per_frame (goal: 0) once every
// row has been shown once, the pools are warm and the game's own start-up is over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "app/Main.h"
#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "platform/ScrollList.h"
#include "platform/Time.h"
#include "platform/ShineEffect.h"
#include "puzzle/Package.h"
#include "puzzle/PackageCellView.h"
#include "support/AllocCounter.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kWidth = 540, kHeight = 960;
constexpr float kSpeed = 1500;  // list units a second
constexpr int kSettleFrames = 600;
constexpr int kWarmUpFrames = 15 * 60;

// Moves the list by one frame's distance, turning at either end.
class Fling {
public:
    explicit Fling(engine::ScrollList& list) : list_(list) {}
    void Step() {
        float next = list_.ScrollPosition() + direction_ * kSpeed * kStep;
        if (next >= list_.ScrollSize() || next <= 0) direction_ = -direction_;
        list_.SetScrollPosition(next);
    }

private:
    engine::ScrollList& list_;
    float direction_ = 1;
};

void PlayShines(puzzle::Package& page) {
    for (const auto& cell : page.m_Scroller->ActiveCellViews())
        if (auto* row = dynamic_cast<puzzle::PackageCellView*>(cell.Get()))
            if (row->m_Shine) row->m_Shine->Play();
}

void BM_PackagePageScrollFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-package";
    std::filesystem::remove_all(dir);
    engine::RunOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    engine::RunLoop loop(options);
    if (!loop.Open()) {
        state.SkipWithError("cannot open the render target");
        return;
    }
    engine::Device::SetDataFolder(dir.string());
    engine::Time::SetFixedStep(kStep);
    Main::Start();
    engine::SceneManager::LoadSceneAsync(GameDefine::SCENE_NAME_PACKAGE);
    puzzle::Package* page = nullptr;
    for (int i = 0; i < kSettleFrames && !(page && page->IsActive() && !page->IsBlock() && !GInputBlocker::IsBlocking()); ++i) {
        engine::Engine::Frame(kStep);
        page = dynamic_cast<puzzle::Package*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_PACKAGE));
    }
    if (!page || page->IsBlock()) {
        state.SkipWithError("the pack page did not settle");
    } else {
        Fling fling(*page->m_Scroller);
        // Every row shown, every pool and text buffer in place, the highlight's shine swept
        // once over a row in sight, and the game's start-up done around the page (the ad
        // network's first loads come at 5 and 10 s).
        for (int i = 0; i < kWarmUpFrames; ++i) {
            fling.Step();
            if (i == 0) PlayShines(*page);
            engine::Engine::Frame(kStep);
        }
        const int drawnBefore = loop.FramesDrawn();
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            fling.Step();
            engine::Engine::Frame(kStep);
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
        state.counters["drawn_share"] = (loop.FramesDrawn() - drawnBefore) / frames;
        state.counters["row_views"] = page->m_Scroller->CreatedCellViewCount();
    }
    engine::Engine::Reset();
    Main::Stop();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_PackagePageScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
