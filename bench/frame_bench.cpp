// One steady-state frame of a busy screen: 2,000 objects with an Update, 100 timed
// sequences suspended in every kind of wait and 300 running tweens. Reports
// allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/Engine.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"

namespace {

void BM_Frame(benchmark::State& state) {
    bench::BuildBusyEngine();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(bench::kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["sequences"] = engine::SequenceScheduler::RunningCount();
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    engine::Engine::Reset();
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
