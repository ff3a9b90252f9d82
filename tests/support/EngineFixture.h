#pragma once
// Boots the engine headless with a fixed 1/60 s step; RunFrames drives the real frame.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
    }
    void TearDown() override { engine::Engine::Reset(); }

    void RunFrames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(kStep);
    }
    // Runs frames until seconds of game time have passed (rounded up to whole frames).
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.999f)); }
    // Runs frames until the predicate holds (at most maxFrames); false when it never did.
    template <class P>
    bool RunUntil(P predicate, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            RunFrames(1);
        }
        return predicate();
    }
    int FrameCount() const { return engine::Time::FrameCount(); }
    double Now() const { return engine::Time::UnscaledTime(); }
};

}  // namespace testing_support
