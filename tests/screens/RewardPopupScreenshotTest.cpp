// Real headless frames of each reward popup at 540 × 960, written to rewards_<scene>.png
// in the build folder for a look: the shield dims the screen beside the popup and the
// popup's own colours are drawn in the middle.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/DailyQuestService.h"
#include "economy/DailyRewardService.h"
#include "framework/GameDefine.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"
#include "platform/Screenshot.h"
#include "screens/RewardPopupFixture.h"
#include "support/FrameCapture.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 540, kHeight = 960;

class RewardPopupScreenshotTest : public RewardPopupFixture {
protected:
    void SetUp() override {
        RewardPopupFixture::SetUp();
        backend = engine::RenderBackend::CreateHeadless(kWidth, kHeight);
        ASSERT_TRUE(backend);
    }
    void TearDown() override {
        backend.reset();
        RewardPopupFixture::TearDown();
    }
    engine::PixelBuffer Shot(const std::string& scene) {
        engine::PixelBuffer pixels = testing_support::CaptureFrame(*backend, kWidth, kHeight);
        EXPECT_TRUE(engine::Screenshot::SavePng(pixels, "rewards_" + scene + ".png"));
        return pixels;
    }
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
    // Beside the popup the screen is dimmed; at a point of the popup (pixels, y from the
    // top) its own colours are drawn, undimmed.
    void ExpectPopupOverDimmedScreen(const engine::PixelBuffer& pixels, engine::Color32 home, int x, int y) {
        int dimmed = Brightness(pixels.GetPixel(4, 4));
        EXPECT_LT(dimmed, Brightness(home) * 3 / 5);
        EXPECT_GT(Brightness(pixels.GetPixel(x, y)), 2 * dimmed);
    }
    std::unique_ptr<engine::RenderBackend> backend;
};

TEST_F(RewardPopupScreenshotTest, EachPopupOverTheHomeScreen) {
    engine::Color32 home = testing_support::CaptureFrame(*backend, kWidth, kHeight).GetPixel(4, 4);
    ASSERT_TRUE(WaitForVideo());  // so the video buttons show as they do once one is ready

    DailyQuestService* quests = DailyQuestService::Instance();
    quests->SetLevelClear(17);
    Open(GameDefine::SCENE_NAME_DAILY_QUEST);
    quests->ClaimReward(1);
    RunFrames(12);
    ExpectPopupOverDimmedScreen(Shot(GameDefine::SCENE_NAME_DAILY_QUEST), home, 44, kHeight / 2);  // the panel's rim
    GScenePopup::Close(Screen(GameDefine::SCENE_NAME_DAILY_QUEST));
    Settle();

    for (int day = 0; day < 4; ++day) {
        engine::Clock::Pin(start_ + 25h * day);
        DailyRewardService::Instance()->ClaimReward();
    }
    engine::Clock::Pin(start_ + 25h * 4);
    Open(GameDefine::SCENE_NAME_DAILY_REWARD);
    ExpectPopupOverDimmedScreen(Shot(GameDefine::SCENE_NAME_DAILY_REWARD), home, kWidth / 2, 470);  // today's gold tile
    GScenePopup::Close(Screen(GameDefine::SCENE_NAME_DAILY_REWARD));
    Settle();

    GScenePopup::Show(GameDefine::SCENE_NAME_STAR_CHEST_REWARD);
    RunSeconds(2.5f);
    // The chest's gold clasp, on the shield.
    ExpectPopupOverDimmedScreen(Shot(GameDefine::SCENE_NAME_STAR_CHEST_REWARD), home, kWidth / 2, 402);
    GScenePopup::Close(Screen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD));
    Settle();

    Open(GameDefine::SCENE_NAME_VIP_REWARD);
    ExpectPopupOverDimmedScreen(Shot(GameDefine::SCENE_NAME_VIP_REWARD), home, kWidth / 2, 620);  // below the gift
}

}  // namespace
}  // namespace screens_tests
