// The rating request over the home: its rate button tells the rating service, opens the
// game's store page (a link the test takes instead of a browser) and closes the popup;
// the rating is saved and a second one changes nothing. A frame of the popup is written
// to rate.png in the build folder for a look.
#include "screens/Rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GBuildSettings.h"
#include "framework/GSession.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "online/GRate.h"
#include "platform/Device.h"
#include "platform/RenderBackend.h"
#include "platform/SaveFile.h"
#include "platform/Screenshot.h"
#include "screens/RewardPopupFixture.h"
#include "support/FrameCapture.h"
#include "ui/HomeHooks.h"

namespace screens_tests {
namespace {

class RateTest : public RewardPopupFixture {
protected:
    void SetUp() override {
        RewardPopupFixture::SetUp();
        Rate::RegisterScene();
        GBuildSettings settings = GBuildSettings::Current();
        settings.StoreAppId = "tw.tilewright.game";
        settings.StoreAppLink = "https://store.local.test/apps/details?id={0}";
        GBuildSettings::SetCurrent(settings);
        engine::Device::SetOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::Device::SetOpenURLHandler({});
        RewardPopupFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(RateTest, RatingOpensTheGamesStorePageClosesThePopupAndIsSavedOnce) {
    ASSERT_FALSE(HomeHooks::IsRate());
    GState* popup = Open(GameDefine::SCENE_NAME_RATE);
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), "rate.png"));

    ASSERT_TRUE(Tap(popup, "ButtonRate"));
    Settle();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.local.test/apps/details?id=tw.tilewright.game"}));
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_RATE));
    EXPECT_TRUE(HomeHooks::IsRate());
    RunSeconds(GTemplateDefine::LINK_HAND_OVER_PAUSE_WAIT + 0.5f);
    EXPECT_EQ(GSession::Instance()->Counter(), 0);  // the hand-over's block is released
    engine::Engine::SendApplicationPause(true);
    engine::SaveFile file("SyncData.kvd");
    file.Load();
    EXPECT_TRUE(file.GetBool(GTemplateDefine::USER_KEY_RATE, false));
    engine::Engine::SendApplicationPause(false);

    popup = Open(GameDefine::SCENE_NAME_RATE);
    ASSERT_TRUE(Tap(popup, "ButtonRate"));
    Settle();
    EXPECT_FALSE(GRate::Instance()->DataChanged);  // rated already: nothing to save
    EXPECT_TRUE(GRate::Instance()->IsRate());
}

TEST_F(RateTest, TheBackActionClosesWithoutARating) {
    GState* popup = Open(GameDefine::SCENE_NAME_RATE);
    popup->Back();
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_RATE));
    EXPECT_FALSE(GRate::Instance()->IsRate());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace screens_tests
