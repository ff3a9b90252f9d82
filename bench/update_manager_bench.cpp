// One steady-state frame of the update manager: the game's services plus 100 more
// updaters and 50 shown elements refreshed every 0.1 s. Reports allocs_per_frame (goal: 0;
// a run past 36,000 frames also counts the one auto-save that writes the session total).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "app/Main.h"
#include "framework/GUpdateManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kUpdaters = 100;
constexpr int kShown = 50;
constexpr float kStep = 1.f / 60.f;

uint64_t g_work = 0;

class Updater : public GSingletonBase, public IUpdate, public IGUI {
public:
    void OnUpdate() override { ++g_work; }
    void DoGUI() override { g_work += 2; }
};

class BenchMain : public Main {
protected:
    void OnSetup() override {
        Main::OnSetup();
        for (int i = 0; i < kUpdaters; ++i) updaters_.push_back(AddService<Updater>());
    }
    void OnStart() override {
        for (int i = 0; i < kShown; ++i) GUpdateManager::Instance()->AddGUI(updaters_[i]);
    }

private:
    std::vector<Updater*> updaters_;
};

void BM_UpdateManagerFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-update-manager";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    auto boot = std::make_unique<BenchMain>();
    boot->StartService();
    // A second of frames: the cloud SDK's first answer (after 0.5 s) is start-up, not steady state.
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(kStep);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(g_work);
    engine::Engine::Reset();
    boot.reset();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UpdateManagerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
