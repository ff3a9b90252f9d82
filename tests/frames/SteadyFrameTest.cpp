// The steady-state frame allocates nothing on the heap: the busy engine, the screen kit
// with a popup open, and the puzzle while a piece is dragged over the board. The scenes
// are the benchmarks' own; here the allocations of this thread over a second of frames
// are counted, which is the same number on every run and every machine.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Engine.h"
#include "support/AllocCounter.h"
#include "support/ScratchFolder.h"
#include "support/SteadyScenes.h"

namespace {

constexpr int kFrames = 60;

uint64_t AllocationsOverASecond() {
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) engine::Engine::Frame(bench::kStep);
    return bench::AllocationCount() - before;
}

class SteadyFrameTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(SteadyFrameTest, BusyEngineFrameAllocatesNothing) {
    bench::BuildBusyEngine();
    EXPECT_EQ(AllocationsOverASecond(), 0u);
}

TEST_F(SteadyFrameTest, ScreenKitFrameWithAPopupOpenAllocatesNothing) {
    testing_support::ScratchDataFolder data;
    ASSERT_EQ(bench::OpenPopupOverScreen(), "");
    EXPECT_EQ(AllocationsOverASecond(), 0u);
    bench::StopFlow();
}

TEST_F(SteadyFrameTest, DragFrameAllocatesNothing) {
    puzzle::PuzzleCtrl* ctrl = bench::BuildLargestLevel();
    ASSERT_NE(ctrl, nullptr) << "no shipped level";
    bench::PieceDrag drag;
    ASSERT_EQ(drag.Start(*ctrl), "");
    EXPECT_EQ(AllocationsOverASecond(), 0u);
}

}  // namespace
