// The daily VIP reward popup: one claim per opening, re-checked, and a claim that is not
// due pays nothing and says so.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/VipDailyRewardService.h"
#include "framework/GameDefine.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"
#include "screens/RewardPopupFixture.h"
#include "screens/VipReward.h"

namespace screens_tests {
namespace {

using namespace std::chrono_literals;

class VipRewardTest : public RewardPopupFixture {
protected:
    // The cast is unchecked and relies on the scene's state being a VipReward; a null from Open
    // stays null.
    VipReward* OpenPopup() { return static_cast<VipReward*>(Open(GameDefine::SCENE_NAME_VIP_REWARD)); }
};

TEST_F(VipRewardTest, AClaimPaysFiftyCoinsAndFiveHintsOnceADay) {
    VipReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TextCoinDailyReward->GetText(), "50");
    EXPECT_EQ(popup->m_TextHintDailyReward->GetText(), "5");
    ASSERT_TRUE(Tap(popup, "ButtonClaim", 2));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_VIP_REWARD));
    EXPECT_EQ(Currency("Coin")->Value(), 50);
    EXPECT_EQ(Currency("Coin")->Current(), 50.f);
    // Five of these ten hints come from the reward, so the player held five before the claim.
    EXPECT_EQ(Currency("Hint")->Value(), 10);
    EXPECT_FALSE(HasErrorLine(GameDefine::VIP_DAILY_REWARD_NOT_CLAIMABLE));
    SavedInt("");
    engine::SaveFile saved("SyncData.kvd");
    saved.Load();
    // The claim is stored with the test's start time, from which the 24 hours below are counted.
    EXPECT_EQ(saved.GetDateTime(GameDefine::USER_DATA_KEY_DAILY_VIP_REWARD_DATE, {}), start_);

    engine::Clock::Pin(start_ + 24h);
    // The limit is exclusive: exactly 24 hours after the claim is still too early, one second more
    // is enough.
    EXPECT_FALSE(VipDailyRewardService::Instance()->IsDailyRewardClaimable());
    engine::Clock::Pin(start_ + 24h + 1s);
    EXPECT_TRUE(VipDailyRewardService::Instance()->IsDailyRewardClaimable());
}

TEST_F(VipRewardTest, AClaimThatIsNotDueGrantsNothingLogsAndCloses) {
    // Claiming through the service first uses up the day's reward, so the popup opens with a claim
    // that is not due.
    VipDailyRewardService::Instance()->ClaimDailyReward();
    VipReward* popup = OpenPopup();
    ASSERT_TRUE(Tap(popup, "ButtonClaim"));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_VIP_REWARD));
    // These 50 coins are from the direct claim above; a second payout would make them 100.
    EXPECT_EQ(Currency("Coin")->Value(), 50);
    EXPECT_TRUE(HasErrorLine(GameDefine::VIP_DAILY_REWARD_NOT_CLAIMABLE));
}

}  // namespace
}  // namespace screens_tests
