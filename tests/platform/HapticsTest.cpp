#include "platform/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class RecordingPlayer : public IHapticPlayer {
public:
    explicit RecordingPlayer(std::vector<HapticPattern>& out) : out_(out) {}
    void Play(HapticPattern pattern) override { out_.push_back(pattern); }

private:
    std::vector<HapticPattern>& out_;
};

TEST(HapticsTest, WithoutAControllerPatternsAreRecorded) {
    Haptics::SetPlayer(nullptr);
    Haptics::ResetRecord();
    EXPECT_EQ(Haptics::LastPattern(), HapticPattern::None);
    Haptics::Play(HapticPattern::HeavyImpact);
    Haptics::Play(HapticPattern::Success);
    EXPECT_EQ(Haptics::LastPattern(), HapticPattern::Success);
    EXPECT_EQ(Haptics::PlayCount(), 2);
}

TEST(HapticsTest, PlayerHearsEveryPatternButNone) {
    std::vector<HapticPattern> played;
    Haptics::SetPlayer(std::make_unique<RecordingPlayer>(played));
    Haptics::ResetRecord();
    Haptics::Play(HapticPattern::LightImpact);
    Haptics::Play(HapticPattern::None);
    Haptics::Play(HapticPattern::Failure);
    Haptics::SetPlayer(nullptr);
    EXPECT_EQ(played, (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::Failure}));
    EXPECT_EQ(Haptics::PlayCount(), 3);
}

}  // namespace
