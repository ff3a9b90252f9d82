// The economy's hot paths. A frame of the game's services with 25 coin icons in the air
// and the three counters (coins, stars, hints) tweening: coins land and climb, stars and
// hints tick up every few frames. When a flight ends the next starts; the frame that
// starts one and the frame its icons take off are not counted, the rest are (goal: 0
// allocations, pools warmed). And the big-number add and display string.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "app/Main.h"
#include "economy/GBigInteger.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/GDefaultPattern.h"
#include "economy/GDefaultPatternVisual.h"
#include "economy/GPanelCurrency.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int32_t kGrant = 12000;  // 25 icons
constexpr int kTickEvery = 10;     // frames between star and hint ticks
// Icons land 0.08 s apart and each throws 3 particles that live up to 0.6 s.
constexpr int kParticlesWarmed = 40;

void AddCounter(engine::Transform* canvas, const char* currency, float x) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::string("Counter") + currency, canvas);
    go->SetActive(false);
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon", go->transform());
    auto* rect = static_cast<engine::RectTransform*>(icon->transform());
    rect->SetSizeDelta({110, 110});
    rect->SetAnchoredPosition({x, 850});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/coin"));
    auto* panel = go->AddComponent<GPanelCurrency>();
    panel->CurrencyName = currency;
    panel->Image = image;
    panel->TextValue = engine::GameObject::CreateUI("Number", go->transform())->AddComponent<engine::Text>();
    go->SetActive(true);
}

void Grant(bool& flying) {
    flying = true;
    GCurrencyEffect::Instance()->Spawn("Coin", kGrant, nullptr, "", "", HapticType::LightImpact, false,
                                       [&flying] { flying = false; });
}

void BM_CoinFlightFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tw-bench-economy";
    std::filesystem::remove_all(dir);
    engine::Device::SetDataFolder(dir.string());
    engine::Engine::Reset();
    engine::Time::SetFixedStep(kStep);
    Main::Start();
    engine::GameObject* root = engine::GameObject::CreateUI("Hud");
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    AddCounter(root->transform(), "Coin", -300);
    AddCounter(root->transform(), "Star", 0);
    AddCounter(root->transform(), "Hint", 300);
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies->Get("Star");
    GCurrency* hint = currencies->Get("Hint");

    bool flying = false;
    auto frame = [&](int n) {
        if (n % kTickEvery == 0) {
            star->Add(1);
            hint->Add(1);
        }
        engine::Engine::Frame(kStep);
    };
    // Warm up: whole flights fill the icon and tween pools; the particles, whose random
    // lives decide how many are out at once, get more than a flight can ever have out.
    int n = 0;
    for (int flights = 0; flights < 3; ++flights) {
        Grant(flying);
        while (flying) frame(++n);
    }
    auto* pattern = static_cast<GDefaultPattern*>(GCurrencyEffect::Instance()->DefaultPattern());
    GPoolList<CustomPartical>& particles = pattern->Instance()->CustomParticlePool();
    for (int i = 0; i < kParticlesWarmed; ++i) particles.Spawn();
    particles.ResetAll();

    uint64_t counted = 0, countedFrames = 0, inFlight = 0;
    for (auto _ : state) {
        if (!flying) {
            state.PauseTiming();
            Grant(flying);
            frame(++n);  // the icons take off
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        frame(++n);
        counted += bench::AllocationCount() - before;
        ++countedFrames;
        inFlight += static_cast<uint64_t>(flying);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(countedFrames);
    state.counters["in_flight"] = static_cast<double>(inFlight) / static_cast<double>(countedFrames);
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    engine::Engine::Reset();
    Main::Stop();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_CoinFlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

const std::array<GBigInteger, 8> kValues = {GBigInteger(1500),       GBigInteger(2.25f, 6), GBigInteger(999),
                                            GBigInteger(123.456),    GBigInteger(3.1f, 15), GBigInteger(7.5f, 40),
                                            GBigInteger(-4.2f, 9),   GBigInteger(1.5f, 95)};

void BM_BigIntegerAdd(benchmark::State& state) {
    size_t i = 0;
    GBigInteger sum;
    for (auto _ : state) {
        sum = kValues[i & 7] + kValues[(i + 3) & 7];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
}
BENCHMARK(BM_BigIntegerAdd)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BigIntegerDisplay(benchmark::State& state) {
    size_t i = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        std::string text = kValues[i & 7].ToDisplayString(false);
        benchmark::DoNotOptimize(text);
        ++i;
    }
    state.counters["allocs_per_string"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BigIntegerDisplay)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
