// The store in the booted game: remove ads bought while the banner shows takes the banner
// away in the frame the purchase is delivered; the home opens the piggy bank by itself
// once a day while it can be bought.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneList.h"
#include "e2e/GameFixture.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageDefinition.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GState.h"
#include "ui/HomeHooks.h"

namespace {

class StoreTest : public e2e_tests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        puzzle::PackageCatalogue::ResetShared();
    }
    void TearDown() override {
        GameFixture::TearDown();
        puzzle::PackageCatalogue::ResetShared();
    }
    static bool Shown(const char* scene) {
        GState* state = GFlow::Instance()->GetScene(scene);
        return state && state->IsActive();
    }
};

TEST_F(StoreTest, RemoveAdsTakesTheBannerAwayInTheFrameItIsDelivered) {
    std::string error;
    ASSERT_TRUE(engine::Services::UseScenario(R"({"store": {"Purchase": {"outcome": "success", "delay": 0}}})", &error)) << error;
    Main::Start();
    GAdvertisement* ads = GAdvertisement::Instance();
    ads->ShowBanner(false);
    RunSeconds(8);  // the store is up and the banner, asked for from 5 s on, has loaded
    ASSERT_TRUE(GIAP::Instance()->Controller);
    ASSERT_TRUE(ads->IsBannerShow());

    bool shownAtSuccess = true, savedAtSuccess = false;
    RemoveAdPackage::Instance()->Buy(
        [&] {
            shownAtSuccess = ads->IsBannerShow();
            savedAtSuccess = GSaveGameManager::Instance()->SyncSave()->Load(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false);
        },
        {});
    EXPECT_FALSE(shownAtSuccess);
    EXPECT_TRUE(savedAtSuccess);
    EXPECT_TRUE(ads->IsAdsRemove());
    ads->ShowBanner(false);
    RunSeconds(6);
    EXPECT_FALSE(ads->IsBannerShow());
}

TEST_F(StoreTest, TheHomeOpensThePiggyBankOnceADayWhileItCanBeBought) {
    for (int coin : {290, 300}) {
        SCOPED_TRACE(coin);
        TearDown();
        SetUp();
        Main::Start();
        app::SetSceneList();
        puzzle::PackageDefinition& first = *puzzle::PackageDefinition::Load("Pack01");
        first.SetClearCount(first.GetTotalLevelCount());  // past the first pack: the splash goes home
        first.ReceiveReward();                            // and the pack page has no reward to give
        PiggyBankService::Instance()->SetCoin(coin);
        // The popups an entry offers before the bank are left out.
        HomeHooks::DailyVipRewardClaimable = HomeHooks::DailyRewardHasClaimReward = HomeHooks::IsRate = nullptr;
        ASSERT_TRUE(app::LoadFirstScene());
        ASSERT_TRUE(RunUntil([] { return Shown(GameDefine::SCENE_NAME_HOME); }, 40 * 60));
        RunSeconds(1);
        EXPECT_EQ(Shown(GameDefine::SCENE_NAME_PIGGY_BANK), coin >= 300);
        if (coin < 300) continue;

        GState* piggy = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_PIGGY_BANK);
        piggy->Back();
        RunSeconds(1);
        GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME);
        RunSeconds(2);
        EXPECT_TRUE(Shown(GameDefine::SCENE_NAME_HOME));
        EXPECT_FALSE(Shown(GameDefine::SCENE_NAME_PIGGY_BANK));  // not again on the same day
    }
}

}  // namespace
