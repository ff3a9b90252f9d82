// The main menu's star chest bar: running up to the star count, crossing a chest step
// (the chest opens, the target moves on, the bar goes on from the new step), and the
// entry after a run that stopped before its chest opened.
#include <gtest/gtest.h>

#include "economy/StarRewardService.h"
#include "framework/GUpdateManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/RewardPopupFixture.h"
#include "screens/StarRewardBar.h"
#include "ui/GState.h"

namespace screens_tests {
namespace {

class StarRewardBarTest : public RewardPopupFixture {
protected:
    void SetUp() override {
        RewardPopupFixture::SetUp();
        menu = Screen("Home");
        engine::GameObject* go = engine::GameObject::CreateUI("StarBar", menu->transform());
        bar = go->AddComponent<StarRewardBar>();
        bar->m_StarRewardProcess = engine::GameObject::CreateUI("Fill", go->transform())->AddComponent<engine::Image>();
        bar->m_StarRewardText = engine::GameObject::CreateUI("Text", go->transform())->AddComponent<engine::Text>();
    }
    static StarRewardService* stars() { return StarRewardService::Instance(); }
    std::string Text() const { return bar->m_StarRewardText->GetText(); }
    float Fill() const { return bar->m_StarRewardProcess->FillAmount(); }
    bool ChestOpen() const { return IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD); }
    // Claims the chest once its button is there.
    void ClaimChest() {
        GState* chest = Screen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD);
        RunSeconds(2.2f);
        ASSERT_TRUE(Tap(chest, "ButtonClaim"));
    }
    GState* menu = nullptr;
    StarRewardBar* bar = nullptr;
};

TEST_F(StarRewardBarTest, CrossingAChestStepFillsTheBarOpensTheChestAndGoesOnFromTheNextStep) {
    stars()->UpdateCurrent(3);
    Currency("Star")->Add(7);
    bar->Show(3);
    EXPECT_EQ(Text(), "3/5");
    EXPECT_FLOAT_EQ(Fill(), 0.6f);

    GUpdateManager::Instance()->StartCoroutine(bar->IEPlay(menu));
    EXPECT_TRUE(menu->IsBlock());
    ASSERT_TRUE(RunUntil([this] { return ChestOpen(); }));
    EXPECT_EQ(Text(), "5/5");
    EXPECT_FLOAT_EQ(Fill(), 1.f);
    EXPECT_EQ(stars()->TargetStar(), 10);
    EXPECT_EQ(SavedInt(GameDefine::USER_DATA_KEY_STAR_REWARD_TARGET), 10);
    EXPECT_TRUE(menu->IsBlock());

    ClaimChest();
    RunSeconds(0.3f);  // the chest closes; the bar starts the next step
    EXPECT_EQ(Text(), "5/10");
    Settle();
    RunSeconds(0.6f);
    EXPECT_EQ(Text(), "7/10");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(stars()->CurrentStar(), 7);
    EXPECT_FALSE(menu->IsBlock());
}

TEST_F(StarRewardBarTest, AStopBeforeTheChestOpenedStartsTheBarOneBelowTheTarget) {
    Currency("Star")->Add(5);  // the fifth star, its chest not opened yet
    stars()->UpdateCurrent(5);
    bar->ShowOnActive();
    EXPECT_EQ(Text(), "4/5");
    EXPECT_EQ(stars()->CurrentStar(), 4);
    ASSERT_TRUE(bar->HasNewStars());

    GUpdateManager::Instance()->StartCoroutine(bar->IEPlay(menu));
    ASSERT_TRUE(RunUntil([this] { return ChestOpen(); }));
    EXPECT_EQ(Text(), "5/5");
    EXPECT_EQ(stars()->TargetStar(), 10);
    ClaimChest();
    Settle();
    RunSeconds(0.6f);
    EXPECT_EQ(Text(), "5/10");
    EXPECT_FALSE(bar->HasNewStars());
    EXPECT_FALSE(menu->IsBlock());
}

TEST_F(StarRewardBarTest, StarsWithinTheStepRunTheBarWithoutAChest) {
    stars()->UpdateCurrent(1);
    Currency("Star")->Add(3);
    bar->ShowOnActive();
    EXPECT_EQ(Text(), "1/5");
    GUpdateManager::Instance()->StartCoroutine(bar->IEPlay(menu));
    RunSeconds(0.7f);
    EXPECT_FALSE(ChestOpen());
    EXPECT_EQ(Text(), "3/5");
    EXPECT_EQ(stars()->TargetStar(), 5);
    EXPECT_FALSE(menu->IsBlock());
}

}  // namespace
}  // namespace screens_tests
