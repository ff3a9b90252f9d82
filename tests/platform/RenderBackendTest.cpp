/*
 * Draws small lists through windowed and headless render targets and reads the pixels back to
 * check colours, clipping and size limits. The fixture selects a video driver that needs no
 * display before any window is made, silences the log during each test, and restores the log and
 * screen size afterwards.
 */
#include <cstdlib>

#include "platform/Log.h"
#include "platform/RenderFixture.h"

using namespace engine;

namespace {

class RenderBackendTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A window without a display: SDL's dummy video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Log::SetEnabled(false);
    }
    void TearDown() override {
        Log::SetEnabled(true);
        // Creating a window changes the global screen size, so it is put back for later tests.
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
};

TEST_F(RenderBackendTest, WindowTakesItsSizeSetsTheScreenAndDrawsLikeTheHeadlessTarget) {
    auto window = RenderBackend::CreateWindow({"Tilewright", 120, 80});
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Headless());
    EXPECT_EQ(window->Width(), 120);
    EXPECT_EQ(window->Height(), 80);
    EXPECT_EQ(Screen::Width(), 120);
    DrawList list;
    list.AddClear(Color(0, 0, 1));
    const Color red(1, 0, 0);
    // Red covers x from 0 to 60 of 120, so the pixel at 30 reads red and the one at 90 keeps the
    // blue clear colour.
    list.AddQuad(nullptr, DrawVertex::Make({0, 0}, red, {}), DrawVertex::Make({60, 0}, red, {}),
                 DrawVertex::Make({60, 80}, red, {}), DrawVertex::Make({0, 80}, red, {}));
    window->PollEvents();
    EXPECT_FALSE(window->QuitRequested());
    window->Draw(list);
    PixelBuffer pixels;
    ASSERT_TRUE(window->ReadPixels(pixels));
    EXPECT_EQ(pixels.GetPixel(30, 40), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(90, 40), (Color32{0, 0, 255, 255}));
    window->Present();
}

TEST_F(RenderBackendTest, ClipRectangleLimitsWhatABatchCovers) {
    auto target = RenderBackend::CreateHeadless(100, 100);
    ASSERT_TRUE(target);
    DrawList list;
    list.AddClear(Color::Black());
    // The clip is x, y, width, height: it covers columns 10 to 39 and rows 20 to 59. Pixel (39,
    // 59) is therefore the last one inside, and (15, 61) is below it.
    list.PushClip({10, 20, 30, 40});
    const Color green(0, 1, 0);
    list.AddQuad(nullptr, DrawVertex::Make({0, 0}, green, {}), DrawVertex::Make({100, 0}, green, {}),
                 DrawVertex::Make({100, 100}, green, {}), DrawVertex::Make({0, 100}, green, {}));
    list.PopClip();
    target->Draw(list);
    PixelBuffer pixels;
    ASSERT_TRUE(target->ReadPixels(pixels));
    EXPECT_EQ(pixels.GetPixel(15, 25), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(39, 59), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(5, 25), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(15, 61), (Color32{0, 0, 0, 255}));
}

// SDL makes targets far larger than it can draw into, then crashes in the first frame.
TEST_F(RenderBackendTest, TargetsRefuseSizesTheRendererCannotTake) {
    const int over = RenderBackend::kMaxSize + 1;
    // Each pair has one bad side and one acceptable side, so zero, negative and oversized values
    // are refused on their own, and the upper limit is tested on both axes.
    for (auto [w, h] : {std::pair{0, 100}, {100, -1}, {over, 64}, {64, over}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        EXPECT_FALSE(RenderBackend::CreateHeadless(w, h));
        EXPECT_FALSE(RenderBackend::CreateWindow({"Tilewright", w, h}));
    }
}

}  // namespace
