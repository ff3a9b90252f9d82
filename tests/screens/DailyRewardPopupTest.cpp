// The daily reward popup: the days it shows, one claim per opening, the tripled claim.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/DailyRewardService.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/DailyReward.h"
#include "screens/DailyRewardItem.h"
#include "screens/RewardPopupFixture.h"
#include "ui/GButton.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

using namespace std::chrono_literals;

// Times are set relative to start_, and the balance shows what the popup itself paid.
class DailyRewardPopupTest : public RewardPopupFixture {
protected:
    static DailyRewardService* daily() { return DailyRewardService::Instance(); }
    // The cast is not checked at run time and passes null through, so a test that needs the popup
    // should assert it first.
    DailyReward* OpenPopup() { return static_cast<DailyReward*>(Open(GameDefine::SCENE_NAME_DAILY_REWARD)); }
    // The look each day shows: C claimed, T today's (claiming), N not claimed.
    std::string Looks(DailyReward* popup) {
        std::string looks;
        // The three looks are tested separately, so a day with two of them active adds two letters
        // and one with none adds nothing. Either way the string no longer matches the expected
        // seven.
        for (const auto& item : popup->DailyRewardItemList) {
            if (item->Claimed->ActiveSelf()) looks += 'C';
            if (item->Claiming->ActiveSelf()) looks += 'T';
            if (item->NotClaimed->ActiveSelf()) looks += 'N';
        }
        return looks;
    }
    // Claims the days before `day`, a day and a bit apart.
    void ClaimDaysBefore(int day) {
        // For day 4 the claims fall 100, 75, 50 and 25 hours before start_, oldest first, so the
        // next day is due at start_. A step of 24 hours would be too short, as nothing is due yet
        // after exactly that long.
        for (int i = 0; i < day; ++i) {
            engine::Clock::Pin(start_ - 25h * (day - i));
            // Claiming through the service moves the index but adds no coins, so balances checked
            // later start from 0.
            daily()->ClaimReward();
        }
        engine::Clock::Pin(start_);
    }
};

TEST_F(DailyRewardPopupTest, AFreshStartClaimsDayOneOnceForADoubleTap) {
    DailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Looks(popup), "TNNNNNN");
    EXPECT_EQ(popup->DailyRewardItemList[0]->Text->GetText(), "8 Golds");
    EXPECT_EQ(popup->DailyRewardItemList[6]->Text->GetText(), "50 Golds");

    ASSERT_TRUE(Tap(popup, "ButtonClaim", 2));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_REWARD));
    EXPECT_EQ(Currency("Coin")->Value(), 8);
    EXPECT_EQ(CountTracked(GameDefine::TRACK_CLAIM_DAILY_REWARD), 1);
    EXPECT_EQ(SavedInt(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX), 1);

    // The day is already claimed, so this must neither add to the 8 coins nor move the index past
    // 1.
    popup->OnRewardClaim();  // the video's success, late
    EXPECT_EQ(Currency("Coin")->Value(), 8);
    EXPECT_EQ(daily()->Index(), 1);
    engine::Clock::Pin(start_ + 24h);
    EXPECT_FALSE(daily()->HasClaimReward());
}

TEST_F(DailyRewardPopupTest, TheTripleOnDayFivePaysFortyFiveAndIsNotTrackedAsAClaim) {
    ClaimDaysBefore(4);
    DailyReward* popup = OpenPopup();
    EXPECT_EQ(Looks(popup), "CCCCTNN");
    ASSERT_TRUE(WaitForVideo());
    RunFrames(8);  // the button sees the video ready at the next refresh
    ASSERT_TRUE(Tap(popup, "ButtonClaimTriple"));
    RunSeconds(1.5f);
    Settle();
    // Day five is worth 15, and the video makes it 3 × 15.
    EXPECT_EQ(Currency("Coin")->Value(), 45);
    EXPECT_EQ(daily()->Index(), 5);
    EXPECT_EQ(CountTracked(GameDefine::TRACK_CLAIM_DAILY_REWARD), 0);
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_REWARD));
}

TEST_F(DailyRewardPopupTest, APlainClaimWhileTheVideoPlaysPaysTheDayOnceAndSkipsNoDay) {
    ClaimDaysBefore(4);
    DailyReward* popup = OpenPopup();
    ASSERT_TRUE(WaitForVideo());
    RunFrames(8);
    ASSERT_TRUE(Tap(popup, "ButtonClaimTriple"));
    // Called directly, between the start of the video and its end.
    popup->OnButtonClaim();
    RunSeconds(1.5f);  // the video's success arrives after the claim
    Settle();
    // Whichever claim comes first wins: 15 and not 15 + 45, with the index at 5 and not 6.
    EXPECT_EQ(Currency("Coin")->Value(), 15);
    EXPECT_EQ(daily()->Index(), 5);
    EXPECT_EQ(CountTracked(GameDefine::TRACK_CLAIM_DAILY_REWARD), 1);
}

TEST_F(DailyRewardPopupTest, AVideoThatEndsAfterThePopupWentStillPaysAndClosesNothing) {
    DailyReward* popup = OpenPopup();
    ASSERT_TRUE(WaitForVideo());
    RunFrames(8);
    ASSERT_TRUE(Tap(popup, "ButtonClaimTriple"));
    // The popup goes while its video is still playing, so the reward must not depend on it being
    // open.
    GScenePopup::Close(popup);
    RunSeconds(1.5f);
    Settle();
    // Day one tripled is 3 × 8.
    EXPECT_EQ(Currency("Coin")->Value(), 24);
    EXPECT_EQ(daily()->Index(), 1);
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_REWARD));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(DailyRewardPopupTest, OpenedWhenNothingIsDueItShowsTheLastDayAndClaimsNothing) {
    ClaimDaysBefore(3);
    // The third claim was made 25 hours before start_, so this is well inside the wait for day
    // four.
    engine::Clock::Pin(start_ - 25h + 1h);  // an hour after the third claim
    DailyReward* popup = OpenPopup();
    EXPECT_EQ(Looks(popup), "CCTNNNN");  // the day last claimed, not claimed again
    EXPECT_FALSE(popup->ButtonClaim->interactable());
    // The handler is called past the disabled button and must refuse by itself.
    popup->OnButtonClaim();
    EXPECT_EQ(Currency("Coin")->Value(), 0);
    EXPECT_EQ(daily()->Index(), 3);
}

}  // namespace
}  // namespace screens_tests
