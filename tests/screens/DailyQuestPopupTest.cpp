// The daily quest popup through its rows: what a row shows of its quest, claims that pay
// once, the day rolling over while the popup is open, and "Go".
#include <gtest/gtest.h>

#include <chrono>

#include "economy/DailyQuestService.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "screens/DailyQuest.h"
#include "screens/DailyQuestItem.h"
#include "screens/RewardPopupFixture.h"

namespace screens_tests {
namespace {

using namespace std::chrono_literals;
using eState = DailyQuestService::eState;

// The helpers find rows and texts by object name below popup, so a test has to set popup with Open
// before it uses them.
class DailyQuestPopupTest : public RewardPopupFixture {
protected:
    static DailyQuestService* quests() { return DailyQuestService::Instance(); }
    // Gives null both when the row object is missing and when it has no DailyQuestItem.
    DailyQuestItem* Row(int index) {
        engine::GameObject* row = Find(popup, "Quest" + std::to_string(index));
        return row ? row->GetComponent<DailyQuestItem>() : nullptr;
    }
    // The state visual the row shows.
    std::string Shown(int index) {
        // Returns the first visual that is active together with all its parents, or an empty
        // string when none is. A visual under a hidden parent therefore does not count as shown.
        DailyQuestItem* row = Row(index);
        for (const char* name : {"Progressing", "Claim", "Done"})
            if (engine::GameObject* visual = Find(row, name); visual && visual->ActiveInHierarchy()) return name;
        return "";
    }
    // Row, object and Text component must all exist, as nothing is checked on the way.
    std::string Text(int index, const char* name) { return Find(Row(index), name)->GetComponent<engine::Text>()->GetText(); }
    void ClearLevels(int count) {
        // Raises the count one level at a time, starting from what the service already holds.
        for (int i = 0; i < count; ++i) quests()->SetLevelClear(quests()->LevelClear() + 1);
    }
    GState* popup = nullptr;
};

TEST_F(DailyQuestPopupTest, RowsShowTheirQuestsAndAClaimPaysOnceWhateverTheTaps) {
    ClearLevels(5);
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(quests()->GetState(1), eState::Claim);  // the row has seen it complete
    EXPECT_EQ(Shown(1), "Claim");
    EXPECT_TRUE(Find(Row(1), "Highlight")->ActiveInHierarchy());
    EXPECT_EQ(Text(1, "Progress"), "5/5");
    EXPECT_EQ(Shown(2), "Progressing");
    EXPECT_FALSE(Find(Row(2), "Highlight")->ActiveInHierarchy());
    EXPECT_EQ(Text(2, "Progress"), "5/15");
    // Quest 0 counts the other quests that are complete. After five clears only quest 1 is, hence
    // 1 of 5.
    EXPECT_EQ(Text(0, "Progress"), "1/5");

    // Two taps in a row: the second must find the quest already claimed, so the balance is 5 and
    // not 10.
    ASSERT_TRUE(Tap(Row(1), "ButtonClaim", 2));
    Settle();
    EXPECT_EQ(Currency("Coin")->Value(), 5);
    EXPECT_EQ(Currency("Coin")->Current(), 5.f);
    EXPECT_EQ(quests()->GetState(1), eState::Done);
    EXPECT_EQ(Shown(1), "Done");
    EXPECT_EQ(CountTracked("claimDailyQuest_1"), 1);
    Row(1)->OnButtonClaimAgain();  // a video success arriving after the claim
    EXPECT_EQ(Currency("Coin")->Value(), 5);
    EXPECT_EQ(CountTracked("claimAgainDailyQuest_1"), 0);
}

TEST_F(DailyQuestPopupTest, TheDescriptionIsWhatThePlayerPlaysAndProgressStopsAtTheGoal) {
    // 40 is past the goal of quest 3 and short of that of quest 4, so one text is capped at 25/25
    // and the other still shows the real count.
    ClearLevels(40);
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    EXPECT_EQ(Text(3, "Description"), "Complete 25 Levels");
    EXPECT_EQ(Text(3, "Progress"), "25/25");
    EXPECT_EQ(Text(4, "Progress"), "40/50");
    EXPECT_EQ(Text(4, "Reward"), "8");
}

TEST_F(DailyQuestPopupTest, ClaimAgainByVideoPaysThreeTimesAndTheVideoCountsForItsQuest) {
    ClearLevels(50);
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    ASSERT_TRUE(WaitForVideo());
    RunFrames(8);  // the button sees the video ready at the next refresh
    ASSERT_TRUE(Tap(Row(4), "ButtonClaimAgain"));
    RunSeconds(1.5f);
    Settle();
    // Quest 4 pays 8, so the video claim gives 3 × 8 = 24.
    EXPECT_EQ(Currency("Coin")->Value(), 24);
    EXPECT_EQ(CountTracked("claimAgainDailyQuest_4"), 1);
    EXPECT_EQ(quests()->VideoWatch(), 1);
    // A plain claim after the video claim must add nothing, or the balance would be 32.
    Row(4)->OnButtonClaim();
    EXPECT_EQ(Currency("Coin")->Value(), 24);
}

TEST_F(DailyQuestPopupTest, TheLastQuestOpensOnceEveryOtherIsClaimable) {
    // 50 clears complete the four level quests, whose goals are 5, 15, 25 and 50, and the one
    // video completes the fifth.
    ClearLevels(50);
    quests()->SetVideoWatch(1);
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    RunFrames(12);  // a refresh after the rows moved to Claim
    EXPECT_EQ(Text(0, "Progress"), "5/5");
    EXPECT_EQ(Shown(0), "Claim");
    ASSERT_TRUE(Tap(Row(0), "ButtonClaim"));
    Settle();
    // The other five are claimable but not claimed, so all 15 coins come from quest 0.
    EXPECT_EQ(Currency("Coin")->Value(), 15);
}

TEST_F(DailyQuestPopupTest, TheDayRollsOverWhileThePopupIsOpen) {
    ClearLevels(5);
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    ASSERT_EQ(Shown(1), "Claim");
    engine::Clock::Pin(start_ + 24h);
    // The open rows pick up the new day at a refresh, which needs a few frames to come round.
    RunFrames(12);
    EXPECT_EQ(Shown(1), "Progressing");
    // The finished but unclaimed quest starts again from zero.
    EXPECT_EQ(Text(1, "Progress"), "0/5");
    EXPECT_FALSE(Tap(Row(1), "ButtonClaim"));  // hidden with its state
}

TEST_F(DailyQuestPopupTest, GoOnTheVideoQuestClosesThePopupBeforeTheShopShows) {
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    ASSERT_TRUE(Tap(Row(5), "ButtonGo"));
    // RunUntil stops as soon as the shop is open, so the second check sees the popup at that very
    // moment. If the shop never opens, the result is false.
    bool popupGoneFirst = RunUntil([this] { return IsOpen(GameDefine::SCENE_NAME_SHOP); }) && !IsOpen(GameDefine::SCENE_NAME_DAILY_QUEST);
    EXPECT_TRUE(popupGoneFirst);
}

TEST_F(DailyQuestPopupTest, GoOnALevelQuestAndTheBackKeyEachCloseThePopup) {
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    ASSERT_TRUE(Tap(Row(2), "ButtonGo"));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_QUEST));
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_SHOP));

    // The first popup is closed by now, so the pointer is taken again.
    popup = Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_QUEST));
}

}  // namespace
}  // namespace screens_tests
