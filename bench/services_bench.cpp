// The outside services' dispatcher on the frame: idle (the worker asleep), waiting on a
// far answer, and one answer posted and delivered per frame (the worker's hand-over at the
// fixed step). Reports allocs_per_frame; the idle frames' goal is 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.f / 60.f;
std::atomic<uint64_t> g_answers{0};

// A fresh engine whose dispatcher has its worker running and has answered once.
engine::ServiceDispatcher& Warmed() {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    engine::ServiceDispatcher& dispatcher = engine::Services::Dispatcher();
    dispatcher.Post(0, [] { ++g_answers; });
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);
    return dispatcher;
}

void Measure(benchmark::State& state, const std::function<void()>& frame) {
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}

void BM_ServicesIdleFrame(benchmark::State& state) {
    Warmed();
    Measure(state, [] { engine::Engine::Frame(kStep); });
}
BENCHMARK(BM_ServicesIdleFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ServicesFrameWithAFarAnswer(benchmark::State& state) {
    Warmed().Post(1e9, [] { ++g_answers; });
    Measure(state, [] { engine::Engine::Frame(kStep); });
}
BENCHMARK(BM_ServicesFrameWithAFarAnswer)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ServicesAnswerEveryFrame(benchmark::State& state) {
    engine::ServiceDispatcher& dispatcher = Warmed();
    Measure(state, [&dispatcher] {
        dispatcher.Post(0, [] { ++g_answers; });
        engine::Engine::Frame(kStep);
    });
}
BENCHMARK(BM_ServicesAnswerEveryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
