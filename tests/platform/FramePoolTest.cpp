#include "platform/FramePool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using engine::FramePool;

// A frame handed back goes to the next one that fits its block, never to a larger one.
TEST(FramePoolTest, ReusesABlockOnlyForFramesItHolds) {
    void* a = FramePool::Allocate(100);
    std::memset(a, 0xab, 100);
    FramePool::Free(a, 100);
    void* larger = FramePool::Allocate(200);
    EXPECT_NE(larger, a);
    void* same = FramePool::Allocate(120);  // the same 128-byte block
    EXPECT_EQ(same, a);
    std::memset(same, 0xcd, 120);
    FramePool::Free(same, 120);
    FramePool::Free(larger, 200);
}

TEST(FramePoolTest, LargeFramesAndOtherThreadsWork) {
    void* big = FramePool::Allocate(1 << 16);
    std::memset(big, 0, 1 << 16);
    FramePool::Free(big, 1 << 16);
    // A callback's frame is made on a worker thread and ends on the main one.
    void* made = nullptr;
    std::thread worker([&] { made = FramePool::Allocate(300); });
    worker.join();
    FramePool::Free(made, 300);
    EXPECT_EQ(FramePool::Allocate(300), made);
    FramePool::Free(made, 300);
}
