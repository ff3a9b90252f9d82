// One steady-state frame of a busy screen: 2,000 objects with an Update, 100 timed
// sequences suspended in every kind of wait and 300 running tweens. Reports
// allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kSequences = 100;
constexpr int kTweens = 300;
constexpr float kStep = 1.f / 60.f;

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle_ += engine::Time::DeltaTime() * 90.f; }
    float angle_ = 0;
};

uint64_t g_ticks = 0;

engine::Sequence IEEveryFrame() {
    for (;;) {
        ++g_ticks;
        co_await engine::NextFrame();
    }
}

engine::Sequence IEEverySoOften() {
    for (;;) {
        ++g_ticks;
        co_await engine::WaitForSeconds(0.05f);
    }
}

engine::Sequence IEPolling() {
    for (;;) {
        ++g_ticks;
        co_await engine::WaitUntil([] { return engine::Time::FrameCount() % 10 == 0; });
        co_await engine::NextFrame();
    }
}

engine::Sequence IEParked() { co_await engine::WaitForSecondsRealtime(1e6f); }

void BuildScene() {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    engine::Behaviour* host = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        host = engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        if (i < kTweens) engine::DOLocalMoveX(host->transform(), 5.f, 0.5f + 0.001f * i).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
        switch (i % 4) {
            case 0: host->StartCoroutine(IEEveryFrame()); break;
            case 1: host->StartCoroutine(IEEverySoOften()); break;
            case 2: host->StartCoroutine(IEPolling()); break;
            default: host->StartCoroutine(IEParked()); break;
        }
    }
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);  // starts run, lists settle
}

void BM_Frame(benchmark::State& state) {
    BuildScene();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["sequences"] = engine::SequenceScheduler::RunningCount();
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    benchmark::DoNotOptimize(g_ticks);
    engine::Engine::Reset();
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
