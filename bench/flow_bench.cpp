// One steady-state frame of the screen kit: the game's services with a full screen and a
// popup (shield, buttons with listeners, a label that follows its button) open above it,
// and the back key watched. Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"

namespace {

void BM_FlowFrameWithPopup(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-flow";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    if (std::string error = bench::OpenPopupOverScreen(); !error.empty()) state.SkipWithError(error.c_str());
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(bench::kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bench::StopFlow();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlowFrameWithPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
