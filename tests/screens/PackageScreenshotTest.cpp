// Real headless frames of the pack page and its popups at 540 × 960, written to the build
// folder (pack_*.png) for a look.
#include <gtest/gtest.h>

#include "framework/GameDefine.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"
#include "platform/Screenshot.h"
#include "platform/ScrollList.h"
#include "puzzle/PackagePopupData.h"
#include "screens/PackageFixture.h"
#include "support/FrameCapture.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

// The same size the base SetUp gives the screen; the pixel positions sampled below count on it.
constexpr int kWidth = 540, kHeight = 960;

class PackageScreenshotTest : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        backend = engine::RenderBackend::CreateHeadless(kWidth, kHeight);
        ASSERT_TRUE(backend);
    }
    void TearDown() override {
        // Released before the base class resets the engine, in the reverse order of SetUp.
        backend.reset();
        PackageFixture::TearDown();
    }
    engine::PixelBuffer Shot(const char* name) {
        engine::PixelBuffer pixels = testing_support::CaptureFrame(*backend, kWidth, kHeight);
        // A failed write is reported but does not stop the test, and the pixels are returned for
        // comparison either way.
        EXPECT_TRUE(engine::Screenshot::SavePng(pixels, name));
        return pixels;
    }
    // Ranges from 0 to 765, alpha left out. The dims check wants less than three quarters of the
    // page's own value at the same point: from 600, below 450.
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
    std::unique_ptr<engine::RenderBackend> backend;
};

TEST_F(PackageScreenshotTest, ThePageAtItsStartAndScrolledAndEachPopupOverIt) {
    Boot();
    // Progress goes in before the page opens, since the catalogue reads it at its first refresh.
    SetClearCount("Pack01", 4);
    SetStars(4);
    OpenPage();
    RunSeconds(0.5f);
    engine::PixelBuffer start = Shot("pack_page_start.png");

    engine::ScrollList* list = Page()->m_Scroller.Get();
    list->SetScrollPosition(list->ScrollSize());
    RunFrames(2);
    engine::PixelBuffer scrolled = Shot("pack_page_scrolled.png");
    // The rows moved: the middle of the screen shows another row.
    int changed = 0;
    // Samples every seventh pixel, 58 rows of 66 points or 3828 in all, so more than 500 changed
    // is about an eighth of them.
    for (int y = 300; y < 700; y += 7)
        for (int x = 40; x < 500; x += 7) changed += start.GetPixel(x, y) != scrolled.GetPixel(x, y);
    EXPECT_GT(changed, 500);
    // Back to the top, because the popup shots are compared with the start frame.
    list->SetScrollPosition(0);
    RunFrames(2);

    // Each popup dims the page around its panel.
    auto dims = [&](const engine::PixelBuffer& shot) { EXPECT_LT(Brightness(shot.GetPixel(8, 480)), Brightness(start.GetPixel(8, 480)) * 3 / 4); };
    // Calls the page's click handler directly, with no tap, for the third pack.
    Page()->OnClickItemLockByStar(2);
    Settle();
    dims(Shot("pack_buy.png"));
    // Each popup is closed and settled before the next opens, so a shot shows the dimming of one
    // popup alone.
    GScenePopup::Close(Shown(GameDefine::SCENE_NAME_BUY_PACKAGE));
    Settle();

    GScenePopup::Show(GameDefine::SCENE_NAME_PACKAGE_UNLOCK, puzzle::PackageUnlockData{1, {}});
    Settle();
    dims(Shot("pack_unlock.png"));
    GScenePopup::Close(Shown(GameDefine::SCENE_NAME_PACKAGE_UNLOCK));
    Settle();

    GScenePopup::Show(GameDefine::SCENE_NAME_PACKAGE_REWARD, puzzle::PackageRewardData{0, {}});
    // A fixed time in place of Settle, which stops by state and so could not pick a moment within
    // the animation.
    RunSeconds(0.8f);  // the lid in the air
    dims(Shot("pack_reward.png"));
}

}  // namespace
}  // namespace screens_tests
