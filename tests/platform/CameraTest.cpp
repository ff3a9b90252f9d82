/*
 * Checks the camera's mapping between screen and world, how it fits an area to the window, which
 * camera counts as the main one, and rendering into a texture. The fixture fixes the window and
 * camera so that the expected numbers can be worked out by hand. Tests that render read single
 * pixels on either side of an edge, which shows both what was drawn and where it stops.
 */
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::RenderFixture {
protected:
    // A canvas holding one image over the given anchors.
    Canvas* AddCanvas(RenderMode mode, Vector2 anchorMin, Vector2 anchorMax, Color color) {
        auto* go = GameObject::CreateUI("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        // Just the camera mode is tied to the camera; an overlay canvas belongs to the screen and
        // must stay out of the camera's textures.
        if (mode == RenderMode::ScreenSpaceCamera) canvas->SetWorldCamera(camera);
        auto* image = GameObject::CreateUI("Image", go->transform());
        auto* rect = static_cast<RectTransform*>(image->transform());
        rect->SetAnchors(anchorMin, anchorMax);
        // With no size of its own to add, the image fills exactly the area between its anchors.
        rect->SetSizeDelta({0, 0});
        image->AddComponent<Image>()->SetColor(color);
        return canvas;
    }
    void SetUp() override {
        RenderFixture::SetUp();
        Screen::SetSize(540, 960);
        // The size is half the visible height: 10 units over 960 pixels, so 96 pixels a unit. The
        // 540 pixels of width show 5.625 units, 2.8125 to each side of the camera.
        camera->SetOrthographicSize(5);
        camera->transform()->SetPosition({1, 2, -10});
    }
};

// A screen point's z is its distance in front of the camera: z 10 from a camera at -10 lands on
// world z 0, and z 0 stays on the camera's own plane.
TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    struct Case { Vector3 screen; Vector3 world; };
    const Case cases[] = {
        {{270, 480, 10}, {1, 2, 0}},                 // centre of the screen, 10 in front
        {{0, 0, 10}, {1 - 2.8125f, 2 - 5, 0}},       // bottom-left corner
        {{540, 960, 0}, {1 + 2.8125f, 2 + 5, -10}},  // top-right corner, on the camera plane
    };
    for (const Case& c : cases) {
        Vector3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, RayThroughAScreenPointStartsOnTheCameraPlaneAndLooksIn) {
    Ray ray = camera->ScreenPointToRay({540, 480});
    EXPECT_NEAR(ray.origin.x, 1 + 2.8125f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 2, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10, 1e-4f);
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
}

TEST_F(CameraTest, AFitAreaShowsWholeOnEveryWindowShape) {
    camera->SetFitArea({14, 25});
    struct Case { int width, height; float size; const char* shape; };
    // The size must be the larger of half the area's height, 25 / 2 = 12.5, and the half height
    // its width needs. At 320 x 1000 the aspect is 0.32, so 14 / 0.32 / 2 = 21.875 wins; at 540 x
    // 960 the width needs just 12.44.
    const Case cases[] = {
        {540, 960, 12.5f, "the area's own shape: its height decides"},
        {320, 1000, 14.f / 0.32f / 2, "narrow: the width decides, more shows above and below"},
        {1280, 720, 12.5f, "landscape: the height decides, more shows at the sides"},
        {1080, 1920, 12.5f, "a high-density window of the same shape"},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-3f) << c.shape;
        Vector3 lo = camera->ScreenToWorldPoint({0, 0, 0}), hi = camera->ScreenToWorldPoint({float(c.width), float(c.height), 0});
        EXPECT_GE(hi.x - lo.x, 14 - 1e-3f) << c.shape;
        EXPECT_GE(hi.y - lo.y, 25 - 1e-3f) << c.shape;
    }
    camera->SetFitArea({});
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5) << "without a fit area the set size holds";
}

// Each step takes away the current choice: the tagged camera wins until it is disabled, then the
// untagged one serves, and with its object inactive there is none.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), camera);
    auto* tagged = GameObject::Create("Main");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RenderToTextureCapturesOnlyTheCamerasWorldAtTheGivenSize) {
    camera->SetBackgroundColor(Color(0, 0, 1));
    // At 5 pixels a unit the sprite spans x 45 to 55, so pixel 50 must be red and pixel 40
    // background.
    AddSprite("S", SolidSprite({255, 0, 0, 255}, 2.f), {1, 2, 0});  // 2 × 2 units at the centre
    auto texture = camera->RenderToTexture(100, 50);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 100);
    EXPECT_EQ(texture->Height(), 50);
    // 50 pixels tall for 10 units: the sprite covers 10 × 10 pixels at the centre.
    EXPECT_EQ(texture->Pixels().GetPixel(50, 25), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->Pixels().GetPixel(40, 25), (Color32{0, 0, 255, 255}));
    // The screen mapping is back to the screen afterwards.
    EXPECT_EQ(camera->PixelHeight(), 960);
}

TEST_F(CameraTest, RenderToTextureIncludesTheCanvasesOfThatCameraLaidOutForTheTexture) {
    camera->SetBackgroundColor(Color(0, 0, 1));
    AddCanvas(RenderMode::ScreenSpaceCamera, {0, 0}, {0.5f, 1}, Color(0, 1, 0));  // left half
    // This canvas would paint the whole picture red if it were drawn, so the green and blue pixels
    // below also show that it was left out.
    AddCanvas(RenderMode::ScreenSpaceOverlay, {0, 0}, {1, 1}, Color(1, 0, 0));    // screen only
    PixelBuffer pixels = camera->RenderToPixels(100, 50);
    ASSERT_EQ(pixels.width, 100);
    EXPECT_EQ(pixels.GetPixel(10, 25), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(45, 5), (Color32{0, 255, 0, 255}));
    // The green half ends at x 50 of 100, so 45 and 55 test the edge from both sides.
    EXPECT_EQ(pixels.GetPixel(55, 25), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Screen::Width(), 540);  // the screen is back
}

}  // namespace
