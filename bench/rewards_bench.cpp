// The reward popups while they wait for the player: the daily quest popup open over a
// screen, its six rows refreshed with the display ten times a second and the quest
// service checking the day on each refresh (goal: 0 allocations per frame), and the star
// chest after it has opened.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Main.h"
#include "economy/DailyQuestService.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/AllocCounter.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr const char* kStartScene = "BenchStart";

class StartScreen : public GState {};

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(kStep);
}

// The game booted on a plain first screen with the popup opened above it; "" or what
// went wrong.
std::string OpenPopup(const char* scene) {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    Main::Start();
    engine::SceneManager::RegisterBuilder(kStartScene, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(kStartScene);
        root->AddComponent<engine::Canvas>();
        root->AddComponent<StartScreen>();
    });
    engine::SceneManager::LoadSceneAsync(kStartScene);
    RunFrames(10);
    GScenePopup::Show(scene);
    RunFrames(180);  // entered, and the chest opened
    GState* popup = GFlow::Instance()->GetScene(scene);
    return popup && popup->IsActive() ? "" : std::string(scene) + " did not open";
}

void BM_RewardPopupFrame(benchmark::State& state, const char* scene) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-rewards";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    // Some quests complete, so rows show every state.
    std::string error = OpenPopup(scene);
    if (!error.empty()) state.SkipWithError(error.c_str());
    DailyQuestService::Instance()->SetLevelClear(17);
    RunFrames(30);
    bench::RunStartUp();

    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        RunFrames(1);
        counted += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
    Main::Stop();
    std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_RewardPopupFrame, DailyQuest, GameDefine::SCENE_NAME_DAILY_QUEST)
    ->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RewardPopupFrame, StarChestReward, GameDefine::SCENE_NAME_STAR_CHEST_REWARD)
    ->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
