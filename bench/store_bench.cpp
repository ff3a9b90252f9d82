// The purchase store on the game's frame: the game booted with its store up and idle, and
// the frame while a purchase waits on a store that does not answer (the overlay shown, the
// purchase routine looking once a frame). Reports allocs_per_frame; the goal of both is 0.
// Then the frames of the piggy bank's drop popup over a plain first screen, from its
// opening to its close, the bank reset before each drop (allocs_per_frame counts them all).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "monetisation/PiggyBankService.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace {

constexpr float kStep = 1.f / 60.f;
// Fewer frames than the purchase's one-minute time-out, so every measured frame waits.
constexpr int kWaitingFrames = 3000;

std::filesystem::path Boot(const char* storeScenario) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-store";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    std::string error;
    if (!engine::Services::UseScenario(storeScenario, &error)) engine::Log::Error(error);
    Main::Start();
    // The store's start and restore are start-up too.
    bench::RunStartUp();
    return dir;
}

void Measure(benchmark::State& state) {
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void End(const std::filesystem::path& dir) {
    engine::Engine::Reset();
    Main::Stop();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}

void BM_StoreIdleFrame(benchmark::State& state) {
    auto dir = Boot("{}");
    Measure(state);
    End(dir);
}
BENCHMARK(BM_StoreIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreFrameWithAPurchaseWaiting(benchmark::State& state) {
    auto dir = Boot(R"({"store": {"Purchase": {"outcome": "hang"}}})");
    GIAP::Instance()->PurchaseProduct("Coin 3", {}, {});
    engine::Engine::Frame(kStep);  // the overlay's first frame lays it out
    Measure(state);
    if (!GIAP::Instance()->IsProcessing) state.SkipWithError("the purchase stopped waiting");
    End(dir);
}
BENCHMARK(BM_StoreFrameWithAPurchaseWaiting)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kWaitingFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

class FirstScreen : public GState {};

bool DropOpen() {
    GState* popup = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE);
    return popup && popup->IsActive();
}

// One drop into a bank at 580: two icons land, three pass by.
void Drop() {
    PiggyBankService::Instance()->SetCoin(580);
    GScenePopup::Show(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE);
    for (int i = 0; i < 600 && !DropOpen(); ++i) engine::Engine::Frame(kStep);
}

void BM_PiggyBankDropFrame(benchmark::State& state) {
    auto dir = Boot("{}");
    engine::SceneManager::RegisterBuilder("First", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI("First");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<FirstScreen>();
    });
    engine::SceneManager::LoadSceneAsync("First");
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(kStep);
    for (int warm = 0; warm < 2; ++warm) {  // the popup's scene, its icons and tweens
        Drop();
        while (DropOpen()) engine::Engine::Frame(kStep);
    }
    uint64_t counted = 0, frames = 0;
    for (auto _ : state) {
        if (!DropOpen()) {
            state.PauseTiming();
            Drop();
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        engine::Engine::Frame(kStep);
        counted += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
    End(dir);
}
BENCHMARK(BM_PiggyBankDropFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
