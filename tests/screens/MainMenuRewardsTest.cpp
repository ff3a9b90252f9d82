// What the main menu shows of the rewards: the daily quest badge and button, and the star
// chest's bar when the menu is entered with the fifth star (as after a level, or after a
// stop before the chest opened).
#include <gtest/gtest.h>

#include "economy/DailyQuestService.h"
#include "economy/StarRewardService.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/MainMenu.h"
#include "screens/RewardPopupFixture.h"
#include "screens/StarRewardBar.h"
#include "ui/GSceneChanger.h"

namespace screens_tests {
namespace {

class MainMenuRewardsTest : public RewardPopupFixture {
protected:
    void SetUp() override {
        RewardPopupFixture::SetUp();
        MainMenu::RegisterScene();
    }
    MainMenu* EnterMenu() {
        GSceneChanger::Fade(GameDefine::SCENE_NAME_MAIN_MENU, 0.1f, 0.1f);
        RunUntil([this] { return IsOpen(GameDefine::SCENE_NAME_MAIN_MENU); });
        return static_cast<MainMenu*>(Screen(GameDefine::SCENE_NAME_MAIN_MENU));
    }
    static std::string BarText(MainMenu* menu) { return menu->m_StarReward->m_StarRewardText->GetText(); }
};

TEST_F(MainMenuRewardsTest, TheQuestBadgeShowsWhileARewardWaitsAndTheButtonOpensTheQuests) {
    MainMenu* menu = EnterMenu();
    Settle();
    EXPECT_FALSE(menu->m_DailyQuestNotification->ActiveSelf());
    DailyQuestService::Instance()->SetLevelClear(5);
    RunFrames(8);
    EXPECT_TRUE(menu->m_DailyQuestNotification->ActiveSelf());
    ASSERT_TRUE(Tap(menu, "DailyQuest"));
    Settle();
    EXPECT_TRUE(IsOpen(GameDefine::SCENE_NAME_DAILY_QUEST));
}

TEST_F(MainMenuRewardsTest, TheFifthStarRunsTheBarToFiveOfFiveAndOpensTheChest) {
    Currency("Star")->Add(5);
    MainMenu* menu = EnterMenu();
    EXPECT_EQ(BarText(menu), "4/5");
    ASSERT_TRUE(RunUntil([this] { return IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD); }));
    EXPECT_EQ(BarText(menu), "5/5");
    EXPECT_EQ(StarRewardService::Instance()->TargetStar(), 10);
    EXPECT_TRUE(menu->IsBlock());  // the home's automatic popups wait for the chest
}

}  // namespace
}  // namespace screens_tests
