// The daily quests: counting, the states a quest moves through, the 24-hour roll-over and
// what the device's clock turned back must not do, and the saved states.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/DailyQuestService.h"
#include "economy/EconomyFixture.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Clock.h"
#include "platform/SaveFile.h"

namespace economy_tests {
namespace {

using namespace std::chrono_literals;
using eState = DailyQuestService::eState;

// Pins the clock so that each test sits at an exact offset from start_. Quest 0 is the one that
// depends on the others, and quests 1 to 5 are the ordinary ones.
class DailyQuestServiceTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The boot in the base SetUp has already happened, so the day's date is set again to
        // start_. The 24-hour checks compare exact instants and would drift by the boot's delay
        // otherwise.
        engine::Clock::Pin(start_);
        quests()->SetDate(start_);
    }
    static DailyQuestService* quests() { return DailyQuestService::Instance(); }
    // The offset counts from start_, not from the previous call: At(-24h) after At(-48h) moves the
    // clock a day forward. The frames let the service notice the new time by itself.
    void At(engine::DateTimeTicks offset) {
        engine::Clock::Pin(start_ + offset);
        RunFrames(8);  // past a display refresh
    }
    // Every quest but the last-all one seen complete by its row.
    void CompleteTheOthers() {
        // Fifty clears and one video meet the goals of quests 1 to 5, but meeting a goal leaves
        // the state at Progressing. SetStateToClaim then does what a row does, without which
        // ClaimReward would refuse them. Quest 0 is left Progressing.
        quests()->SetLevelClear(50);
        quests()->SetVideoWatch(1);
        for (int i = 1; i < 6; ++i) quests()->SetStateToClaim(i);
    }
    const engine::DateTime start_ = engine::Clock::UtcNow();
};

TEST_F(DailyQuestServiceTest, TheFirstStartBeginsADayWithEveryQuestProgressing) {
    EXPECT_EQ(quests()->States(), std::vector<eState>(6, eState::Progressing));
    EXPECT_EQ(quests()->LevelClear(), 0);
    EXPECT_EQ(quests()->VideoWatch(), 0);
    EXPECT_FALSE(quests()->Date().IsNever());
    EXPECT_FALSE(quests()->HasClaimReward());
}

TEST_F(DailyQuestServiceTest, FiveClearsMakeTheFirstLevelQuestClaimableOnceItsRowHasSeenIt) {
    for (int i = 0; i < 5; ++i) quests()->SetLevelClear(quests()->LevelClear() + 1);
    EXPECT_TRUE(quests()->HasClaimReward());  // the badge shows at once
    EXPECT_EQ(quests()->HasReward(), 1);
    EXPECT_FALSE(quests()->ClaimReward(1));  // still Progressing: no row has shown it

    // The states go Progressing, Claim, Done. Only the step to Claim makes the claim succeed, and
    // a second claim fails because the quest is already Done.
    quests()->SetStateToClaim(1);
    EXPECT_TRUE(quests()->ClaimReward(1));
    EXPECT_EQ(quests()->GetState(1), eState::Done);
    EXPECT_FALSE(quests()->ClaimReward(1));
    EXPECT_FALSE(quests()->HasClaimReward());
}

TEST_F(DailyQuestServiceTest, AQuestThatIsNotCompleteOrOutsideTheTableCannotBeClaimed) {
    // One clear short of the goal of five.
    quests()->SetLevelClear(4);
    quests()->SetStateToClaim(1);  // a row only does this for a complete quest; the claim still checks
    EXPECT_FALSE(quests()->ClaimReward(1));
    // The table's indices run from 0 to 5, so -1 and 6 are the nearest ones outside it. Both must
    // be ignored without growing the list of states.
    quests()->SetStateToClaim(-1);
    quests()->SetStateToClaim(6);
    EXPECT_FALSE(quests()->ClaimReward(6));
    EXPECT_EQ(quests()->States().size(), 6u);
    EXPECT_EQ(quests()->GetReward(6), 0);
}

TEST_F(DailyQuestServiceTest, TheLastQuestCompletesWhenEveryOtherIsClaimableOrClaimed) {
    const MasterQuestBase& all = *quests()->Data()[0];
    EXPECT_EQ(all.Goal(*quests()), 5);
    CompleteTheOthers();
    // Quest 2 becomes Done while the other four stay at Claim, and the progress still reads 5 of
    // 5.
    ASSERT_TRUE(quests()->ClaimReward(2));  // Done counts as much as Claim
    EXPECT_EQ(all.Progress(*quests()), 5);
    quests()->SetStateToClaim(0);
    EXPECT_TRUE(quests()->ClaimReward(0));
    EXPECT_EQ(quests()->GetReward(0), 15);
    // Quests 0 and 2 are Done here but four others are only claimable, so being claimable is not
    // enough for IsCompleteAll.
    EXPECT_FALSE(quests()->IsCompleteAll());
    // Quest 2 is claimed a second time in this loop; that call is refused and changes nothing.
    for (int i = 1; i < 6; ++i) quests()->ClaimReward(i);
    EXPECT_TRUE(quests()->IsCompleteAll());
}

TEST_F(DailyQuestServiceTest, TheDayRollsOverTwentyFourHoursAfterTheLastRollOver) {
    CompleteTheOthers();
    quests()->ClaimReward(1);
    // One minute short of the day, both the claimed state and the counters must still stand.
    At(24h - 1min);
    EXPECT_EQ(quests()->GetState(1), eState::Done);
    EXPECT_EQ(quests()->LevelClear(), 50);

    At(24h);
    EXPECT_EQ(quests()->States(), std::vector<eState>(6, eState::Progressing));
    EXPECT_EQ(quests()->LevelClear(), 0);
    EXPECT_EQ(quests()->VideoWatch(), 0);
    // The new day is dated from the roll-over, so the next one is due at start_ + 48h.
    EXPECT_EQ(*quests()->Date().Value(), start_ + 24h);
}

TEST_F(DailyQuestServiceTest, AClockTurnedBackResetsNothingAndTheDayRunsFromWhenItWasNoticed) {
    CompleteTheOthers();
    quests()->ClaimReward(1);
    // The date now lies 48 hours ahead of the clock. The service moves it back to the present and
    // marks the data changed, keeping states and counters.
    At(-48h);
    EXPECT_EQ(quests()->GetState(1), eState::Done);
    EXPECT_EQ(quests()->LevelClear(), 50);
    EXPECT_EQ(*quests()->Date().Value(), start_ - 48h);
    EXPECT_TRUE(quests()->DataChanged);

    // Counted from the moved date, this is 23 h 59 min into the day, and the next step is exactly
    // 24 h. Had the old date been kept, the roll-over would come only at start_ + 24h.
    At(-24h - 1min);
    EXPECT_EQ(quests()->GetState(1), eState::Done);
    At(-24h);
    EXPECT_EQ(quests()->GetState(1), eState::Progressing);
}

TEST_F(DailyQuestServiceTest, OnlyAnEarnedRewardedVideoCountsTowardTheVideoQuest) {
    // The fixture hands this event to the service at boot. The argument tells whether the reward
    // was earned, so a video broken off counts for nothing.
    RewardVideo()(false);
    EXPECT_EQ(quests()->VideoWatch(), 0);
    EXPECT_FALSE(quests()->HasClaimReward());
    RewardVideo()(true);
    EXPECT_EQ(quests()->VideoWatch(), 1);
    EXPECT_TRUE(quests()->Data()[5]->IsComplete(*quests()));
}

TEST_F(DailyQuestServiceTest, CountersStatesAndDateComeBackAfterARestart) {
    quests()->SetLevelClear(7);
    quests()->SetStateToClaim(1);
    // The pause writes the save; Relaunch only shuts down and boots again.
    Pause();
    Relaunch();
    EXPECT_EQ(quests()->LevelClear(), 7);
    EXPECT_EQ(quests()->GetState(1), eState::Claim);
    EXPECT_EQ(*quests()->Date().Value(), start_);
}

TEST_F(DailyQuestServiceTest, SavedStatesOfAnotherLengthAreFittedToTheTable) {
    Pause();
    // The first array is too short, so quests 2 to 5 fall back to Progressing. The second has
    // eight entries, and its last two are dropped. The third holds 9 and -1, which are no saved
    // state and also become Progressing.
    for (std::vector<int> saved : {std::vector<int>{2, 1}, std::vector<int>{2, 2, 2, 2, 2, 2, 1, 1}, std::vector<int>{2, 9, -1}}) {
        Relaunch([&](engine::SaveFile& file) { file.SetIntArray(GameDefine::USER_DATA_KEY_DAILY_QUEST_STATES, saved); });
        ASSERT_EQ(quests()->States().size(), 6u);
        EXPECT_EQ(quests()->GetState(0), eState::Done);
        for (int i = 1; i < 6; ++i) {
            eState expected = i < static_cast<int>(saved.size()) && (saved[i] == 1 || saved[i] == 2) ? eState(saved[i]) : eState::Progressing;
            EXPECT_EQ(quests()->GetState(i), expected) << "quest " << i << " of a saved array of " << saved.size();
        }
    }
}

}  // namespace
}  // namespace economy_tests
