// One steady-state frame of the screen kit: the game's services with a full screen and a
// popup (shield, buttons with listeners, a label that follows its button) open above it,
// and the back key watched. Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "app/Main.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "support/AllocCounter.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"
#include "ui/GTextColorButtonInteractive.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kButtons = 6;

class BenchScreen : public GState {
protected:
    void InitializeView() override { GAnimationUtility::Popup::AddDefaultAnimations(*this); }
};

void BuildScreen(const std::string& name) {
    engine::SceneManager::RegisterBuilder(name, [name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->AddComponent<engine::Canvas>();
        engine::GameObject* content = engine::GameObject::CreateUI("Content", root->transform());
        static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta({400, 600});
        content->AddComponent<engine::Image>();
        for (int i = 0; i < kButtons; ++i) {
            engine::GameObject* go = engine::GameObject::CreateUI("Button", content->transform());
            static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 60});
            go->AddComponent<engine::Image>();
            go->AddComponent<GButtonScale>();
            go->AddComponent<GButtonTint>();
            auto* button = go->AddComponent<GButton>();
            engine::GameObject* label = engine::GameObject::CreateUI("Label", go->transform());
            auto* text = label->AddComponent<engine::Text>();
            text->SetText("PLAY");
            label->AddComponent<GTextColorButtonInteractive>(button, text, engine::Color::White(), engine::Color::Black());
        }
        root->AddComponent<BenchScreen>();
    });
}

void BM_FlowFrameWithPopup(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-flow";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    Main::Start();
    BuildScreen("Start");
    BuildScreen("Menu");
    BuildScreen("Popup");
    engine::SceneManager::LoadSceneAsync("Start");
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);
    GSceneChanger::Fade("Menu", 0.1f, 0.1f);
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(kStep);
    GScenePopup::Show("Popup");
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(kStep);
    // Menu, the shield and the popup.
    if (GFlow::Instance()->ElementList.size() != 3) state.SkipWithError("the popup did not open");
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::Engine::Frame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
    Main::Stop();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlowFrameWithPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
