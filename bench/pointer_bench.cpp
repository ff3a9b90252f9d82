// One steady-state frame of input and pointer events: a finger held down and moving
// between elements of a 300-element interface every frame, so each frame raycasts the
// graphics and sends exits and enters. Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventHandlers.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.f / 60.f;
// The grid is 15 × 36 = 540 wide, the screen width set below, and 20 × 36 = 720 high, within its
// 960.
constexpr int kColumns = 15, kRows = 20;
constexpr float kCell = 36;

class HoverCounter : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void OnPointerEnter(engine::PointerEventData&) override { ++events; }
    void OnPointerExit(engine::PointerEventData&) override { ++events; }
    // Shared by all 300 cells and never reset, so it carries over between runs of the benchmark
    // function; a run has to subtract its own starting value.
    static inline uint64_t events = 0;
};

// Holds finger 0 down and moves it one cell across and back, a step every frame.
class Wiggle : public engine::InputSource {
public:
    void Feed() override {
        if (!down_) {
            engine::Input::PushEvent(engine::InputEvent::TouchDown(1, At(0)));
            down_ = true;
            return;
        }
        // step_ is raised before the modulo, so the first move goes to column 1 and the next back
        // to column 0. The press was at column 0, so each move changes cell.
        engine::Input::PushEvent(engine::InputEvent::TouchMove(1, At(++step_ % 2)));
    }

private:
    // Cell centres by the same formula as in BuildScreen: column 0 gives (18, 378) and column 1
    // (54, 378), both in row 10.
    static engine::Vector2 At(int column) { return {kCell * (column + 0.5f), kCell * 10.5f}; }
    bool down_ = false;
    int step_ = 0;
};

void BuildScreen() {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Time::SetFixedStep(kStep);
    engine::Screen::SetSize(540, 960);
    engine::GameObject* root = engine::GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            engine::GameObject* go = engine::GameObject::CreateUI("cell", root->transform());
            auto* rt = static_cast<engine::RectTransform*>(go->transform());
            rt->SetSize({kCell - 2, kCell - 2});
            rt->SetPosition({kCell * (c + 0.5f), kCell * (r + 0.5f), 0});
            go->AddComponent<engine::Image>();
            go->AddComponent<HoverCounter>();
        }
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void BM_PointerFrame(benchmark::State& state) {
    BuildScreen();
    Wiggle finger;
    engine::Input::AddSource(&finger);
    // The first of these frames presses and the other nine move, so counting starts with the
    // finger already crossing cells.
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);
    const uint64_t before = bench::AllocationCount();
    const uint64_t eventsBefore = HoverCounter::events;
    for (auto _ : state) engine::Engine::Frame(kStep);
    // Read before the counters are filled, because adding a counter allocates too.
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["hover_events_per_frame"] =
        static_cast<double>(HoverCounter::events - eventsBefore) / static_cast<double>(state.iterations());
    // The source was registered by the address of a local, so it has to be removed before this
    // function returns.
    engine::Input::RemoveSource(&finger);
    engine::Engine::Reset();
}
BENCHMARK(BM_PointerFrame);

}  // namespace

BENCHMARK_MAIN();
