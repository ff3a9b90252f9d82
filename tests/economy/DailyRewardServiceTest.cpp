// The daily reward's cycle and its 24 hours, and the daily VIP reward, both read on the
// game's clock, which may be turned back.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/DailyRewardService.h"
#include "economy/EconomyFixture.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GameDefine.h"
#include "platform/Clock.h"
#include "platform/SaveFile.h"

namespace economy_tests {
namespace {

using namespace std::chrono_literals;

class DailyRewardServiceTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::Clock::Pin(start_);
    }
    // Only moves the clock and runs no frame: these services compare the time when they are asked.
    void At(engine::DateTimeTicks offset) { engine::Clock::Pin(start_ + offset); }
    static DailyRewardService* daily() { return DailyRewardService::Instance(); }
    static VipDailyRewardService* vip() { return VipDailyRewardService::Instance(); }
    const engine::DateTime start_ = engine::Clock::UtcNow();
};

TEST_F(DailyRewardServiceTest, TheFirstStartIsDueAndAClaimWaitsMoreThanADay) {
    EXPECT_TRUE(daily()->Date().IsNever());
    EXPECT_TRUE(daily()->HasClaimReward());
    EXPECT_EQ(DailyRewardService::DayAmount(daily()->Index()), 8);
    // A claim moves the index on and starts the wait from the pinned time.
    daily()->ClaimReward();
    EXPECT_EQ(daily()->Index(), 1);
    EXPECT_FALSE(daily()->HasClaimAgain());
    // Exactly 24 hours is still too early; the wait must be exceeded, unlike the daily quests,
    // which roll over at 24 hours sharp.
    At(24h);
    EXPECT_FALSE(daily()->HasReward());
    At(24h + 1s);
    EXPECT_TRUE(daily()->HasReward());
}

TEST_F(DailyRewardServiceTest, TheSeventhDayIsFollowedByTheFirstAndAMissedDayResetsNothing) {
    for (int day = 0; day < 6; ++day) {
        // Offsets count from start_, so the claims fall at 0 h, 72 h, 144 h and so on up to 360 h.
        At(day * 72h);  // three days apart each
        ASSERT_TRUE(daily()->IsNewDay());
        daily()->ClaimReward();
    }
    EXPECT_EQ(daily()->Index(), 6);
    EXPECT_EQ(DailyRewardService::DayAmount(6), 50);
    At(6 * 72h);
    daily()->ClaimReward();
    EXPECT_EQ(daily()->Index(), 0);
}

TEST_F(DailyRewardServiceTest, AClockTurnedBackGrantsNothingAndTheWaitStartsAgainFromThen) {
    daily()->ClaimReward();
    // Cleared after the claim, so that the flag seen below can come only from the clock's turn
    // back.
    daily()->DataChanged = false;
    At(-48h);
    EXPECT_FALSE(daily()->IsNewDay());
    EXPECT_EQ(*daily()->Date().Value(), start_ - 48h);
    EXPECT_TRUE(daily()->DataChanged);
    // Exactly 24 hours after the moved date, so still not due; one second more makes it due. The
    // index stays at 1 throughout, as nothing was claimed.
    At(-24h);
    EXPECT_FALSE(daily()->IsNewDay());
    At(-24h + 1s);
    EXPECT_TRUE(daily()->IsNewDay());
    EXPECT_EQ(daily()->Index(), 1);
}

TEST_F(DailyRewardServiceTest, ASavedIndexOutsideTheCycleWrapsIntoIt) {
    Pause();
    // The cycle has seven days: 9 wraps to 2 and 7 to 0, while -1 must become 6, where a plain C++
    // remainder would leave -1.
    for (auto [saved, expected] : {std::pair{9, 2}, std::pair{-1, 6}, std::pair{7, 0}, std::pair{3, 3}}) {
        // The copy by name is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        Relaunch([saved = saved](engine::SaveFile& file) { file.SetInt(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX, saved); });
        EXPECT_EQ(daily()->Index(), expected) << "saved " << saved;
    }
}

TEST_F(DailyRewardServiceTest, TheClaimDateIsSavedAndNeverIsNoKeyAtAll) {
    // Nothing has been claimed yet, so the data is marked changed by hand before the pause that
    // saves it.
    daily()->DataChanged = true;
    Pause();
    // A separate SaveFile reads what reached the disk, not what the running game holds.
    engine::SaveFile before("SyncData.kvd");
    before.Load();
    EXPECT_TRUE(before.HasKey(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX));
    EXPECT_FALSE(before.HasKey(GameDefine::USER_DATA_KEY_DAILY_REWARD_DATE));
    daily()->ClaimReward();
    daily()->ClaimAgain();
    Pause();
    Relaunch();
    EXPECT_EQ(*daily()->Date().Value(), start_);
    EXPECT_EQ(daily()->Index(), 1);
    EXPECT_TRUE(daily()->HasClaimAgain());
}

TEST_F(DailyRewardServiceTest, TheVipRewardPaysOnceADay) {
    ASSERT_TRUE(vip()->IsDailyRewardClaimable());
    ASSERT_TRUE(vip()->ClaimDailyReward());
    // Hints start at 5 in the fixture, so the first claim's 5 make 10 and the second's make 15.
    // Coins start at 0 and gain 50 each time.
    EXPECT_EQ(Currency("Coin")->Value(), 50);
    EXPECT_EQ(Currency("Hint")->Value(), 10);
    EXPECT_FALSE(vip()->ClaimDailyReward());
    At(24h);
    EXPECT_FALSE(vip()->ClaimDailyReward());
    // The refused claim also restarts the wait from here, so the reward is due just over 24 hours
    // later, at -24h + 1s, well before start_.
    At(-48h);
    EXPECT_FALSE(vip()->ClaimDailyReward());
    EXPECT_EQ(Currency("Coin")->Value(), 50);
    At(-24h + 1s);
    EXPECT_TRUE(vip()->ClaimDailyReward());
    EXPECT_EQ(Currency("Coin")->Value(), 100);
    EXPECT_EQ(Currency("Hint")->Value(), 15);
}

}  // namespace
}  // namespace economy_tests
