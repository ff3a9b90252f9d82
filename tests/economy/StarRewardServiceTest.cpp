// The star chest's steps of five, its first target and when it is receivable.
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "economy/StarRewardService.h"
#include "framework/GameDefine.h"
#include "platform/SaveFile.h"

namespace economy_tests {
namespace {

class StarRewardServiceTest : public EconomyFixture {
protected:
    static StarRewardService* stars() { return StarRewardService::Instance(); }
    // Starts the next run with this many stars and nothing of the chest saved.
    void StartWithStars(int count) {
        Relaunch([count](engine::SaveFile& file) {
            file.SetInt("Orvellis.Currency.Star", count);
            file.DeleteKey(GameDefine::USER_DATA_KEY_STAR_REWARD_CURRENT);
            file.DeleteKey(GameDefine::USER_DATA_KEY_STAR_REWARD_TARGET);
        });
    }
};

TEST_F(StarRewardServiceTest, TheFirstStartAimsAtTheNextMultipleOfFiveAboveTheStars) {
    for (auto [count, target] : {std::pair{0, 5}, std::pair{12, 15}, std::pair{15, 20}, std::pair{4, 5}}) {
        StartWithStars(count);
        EXPECT_EQ(stars()->CurrentStar(), count);
        EXPECT_EQ(stars()->TargetStar(), target) << count << " stars";
        EXPECT_FALSE(stars()->Receivable());
    }
}

TEST_F(StarRewardServiceTest, ReachingTheTargetExactlyMakesTheChestReceivable) {
    Currency("Star")->Add(4);
    EXPECT_FALSE(stars()->Receivable());
    Currency("Star")->Add(1);
    EXPECT_TRUE(stars()->Receivable());
    stars()->NextTarget();
    EXPECT_EQ(stars()->TargetStar(), 10);
    EXPECT_FALSE(stars()->Receivable());
}

TEST_F(StarRewardServiceTest, TheChestStepAroundACount) {
    for (auto [value, from, to] : {std::tuple{0, 0, 5}, std::tuple{4, 0, 5}, std::tuple{5, 5, 10}, std::tuple{12, 10, 15}}) {
        int f = -1, t = -1;
        StarRewardService::GetStartEndTarget(value, f, t);
        EXPECT_EQ(f, from) << value;
        EXPECT_EQ(t, to) << value;
    }
}

TEST_F(StarRewardServiceTest, ASavedTargetIsKeptEvenWhenTheStarsAlreadyPassedIt) {
    // Stopped after the stars reached the target but before the chest opened.
    Currency("Star")->Add(6);
    stars()->UpdateCurrent(4);
    Pause();
    Relaunch();
    EXPECT_EQ(stars()->CurrentStar(), 4);
    EXPECT_EQ(stars()->TargetStar(), 5);
    EXPECT_TRUE(stars()->Receivable());
}

}  // namespace
}  // namespace economy_tests
