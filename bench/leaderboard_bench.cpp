// Frames of the leaderboard page as the booted game shows it, drawn headless at 540 × 960:
// with its ten rows and the player's own row filled (names fitted, flags, medals), and
// while its loading panel counts towards the time-out. Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/GameDefine.h"
#include "online/LeaderBoard.h"
#include "online/LeaderboardElement.h"
#include "online/LoadingPanel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RunLoop.h"
#include "screens/Home.h"
#include "support/AllocCounter.h"
#include "support/BootedHome.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"

namespace {

const char* const kCountries[] = {"FR", "DE", "JP", "BR", "US"};

void Settle(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Frame(bench::kStep);
}

// Home, past the splash, on the leaderboard page with no service to ask (its load has
// failed and its panel is gone); null when it does not get there.
LeaderBoard* OpenPage(benchmark::State& state, std::optional<engine::RunLoop>& loop) {
    std::string error;
    Home* home = bench::OpenBootedHome(loop, error);
    if (!home) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    home->SetScreen(GameDefine::SCENE_NAME_LEADER_BOARD, false, false);
    Settle(60 * 3);
    return dynamic_cast<LeaderBoard*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_LEADER_BOARD));
}

online::LeaderboardEntry MakeEntry(int position) {
    online::LeaderboardEntry entry;
    entry.Position = position;
    entry.StatValue = 1000 - position * 37;
    entry.DisplayName = position == 0 ? "Wilhelmina Wolfgang" : "Player" + std::to_string(10000 + position);
    entry.PlayerId = "p" + std::to_string(position);
    entry.Profile.Locations.push_back({kCountries[position % std::size(kCountries)]});
    return entry;
}

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_LeaderBoardFilled(benchmark::State& state) {
    bench::BenchDataFolder data("tw-bench-leaderboard");
    std::optional<engine::RunLoop> loop;
    if (LeaderBoard* board = OpenPage(state, loop)) {
        for (int i = 0; i < LeaderBoard::kRowCount; ++i) {
            LeaderboardElement* row = board->m_TopUserList[static_cast<size_t>(i)].Get();
            row->gameObject()->SetActive(true);
            row->UpdateDisplay(MakeEntry(i));
        }
        board->m_MyElement->UpdateDisplay(MakeEntry(41));
        Settle(30);  // every text drawn once
        const uint64_t before = bench::AllocationCount();
        for (auto _ : state) engine::Engine::Frame(bench::kStep);
        Report(state, bench::AllocationCount() - before);
    }
    bench::CloseBootedHome(loop);
}

void BM_LeaderBoardLoading(benchmark::State& state) {
    bench::BenchDataFolder data("tw-bench-leaderboard");
    std::optional<engine::RunLoop> loop;
    if (LeaderBoard* board = OpenPage(state, loop)) {
        LoadingPanel* panel = board->m_LoadingPanel.Get();
        panel->Show(GameDefine::TEXT_LOADING);
        Settle(30);
        uint64_t allocations = 0;
        for (auto _ : state) {
            if (panel->m_TimeOut > 10) {  // stays short of the time-out
                state.PauseTiming();
                panel->Show(GameDefine::TEXT_LOADING);
                state.ResumeTiming();
            }
            const uint64_t before = bench::AllocationCount();
            engine::Engine::Frame(bench::kStep);
            allocations += bench::AllocationCount() - before;
        }
        Report(state, allocations);
    }
    bench::CloseBootedHome(loop);
}

}  // namespace

BENCHMARK(BM_LeaderBoardFilled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LeaderBoardLoading)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
