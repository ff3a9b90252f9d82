// The game's frame with the ad adapter's request loops running on the test network: once
// the banner, an interstitial and a rewarded video are loaded (the loops poll every second,
// the banner shows), and with no fill, where each kind is asked again every few seconds.
// Reports allocs_per_frame: the loaded frame's goal is 0; with no fill each request and its
// answer allocate (the call, the answer's hand-over to the main thread), spread over the
// frames between requests.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/MyAppStart.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kWarmUpFrames = 15 * 60;  // start-up: the first loads come at 5 and 10 s

void RunAdsFrames(benchmark::State& state, const std::string& scenario) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-ads";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    std::string error;
    if (!engine::Services::UseScenario(scenario, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto boot = std::make_unique<Main>();
    boot->StartService();
    MyAppStart::Create();
    GAdvertisement::Instance()->ShowBanner(false);
    for (int i = 0; i < kWarmUpFrames; ++i) engine::Engine::Frame(kStep);

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["interstitial_ready"] = GAdvertisement::Instance()->IsInterstitialAvailable();
    engine::Engine::Reset();
    boot.reset();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}

void BM_AdLoopsLoadedFrame(benchmark::State& state) { RunAdsFrames(state, "{}"); }
BENCHMARK(BM_AdLoopsLoadedFrame)->Unit(benchmark::kMicrosecond)->Iterations(30000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AdLoopsNoFillFrame(benchmark::State& state) {
    RunAdsFrames(state, R"({"ads": {"LoadInterstitial": {"outcome": "failure", "reason": "No Fill"},
                                    "LoadBanner": {"outcome": "failure", "reason": "No Fill"}}})");
}
BENCHMARK(BM_AdLoopsNoFillFrame)->Unit(benchmark::kMicrosecond)->Iterations(30000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
