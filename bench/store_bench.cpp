// The purchase store on the game's frame: the game booted with its store up and idle, and
// the frame while a purchase waits on a store that does not answer (the overlay shown, the
// purchase routine looking once a frame). Reports allocs_per_frame; the goal of both is 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "monetisation/GIAP.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "support/AllocCounter.h"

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
    // Two seconds of frames: the store's start and restore and the cloud SDK's answer are start-up.
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(kStep);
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

}  // namespace

BENCHMARK_MAIN();
