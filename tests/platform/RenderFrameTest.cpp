/*
 * Draws small scenes through the renderer on each render path and checks single pixels of the
 * frame read back. A test places sprites, cameras, draw sources or UI in world units or anchors,
 * then Shot() builds the draw list, draws it on the backend and reads the pixels, and At() turns a
 * world point into a pixel: (-0.4, 0) is pixel (60, 100) of 200 by 200. The scene lives on between
 * shots of one test, so a change made after one Shot() shows up in the next.
 */
#include "support/ScratchFolder.h"
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderFixture.h"
#include "platform/Screenshot.h"

using namespace engine;

namespace {

// Channels at 0 or 255 and full opacity let the tests compare most pixels exactly on all three
// paths.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class RenderFrameTest : public testing_support::OnEveryPath<testing_support::RenderFixture> {};
TW_ON_EVERY_RENDER_PATH(RenderFrameTest);

// A spans x from -0.5 to 0.5 and B from -0.3 to 0.7, so the checked point 0.1 lies under both and
// its colour tells which was drawn last. A is created first in each case, so the order of creation
// alone can't explain the results.
TEST_P(RenderFrameTest, SortingOrderThenDistanceDecideWhatIsOnTop) {
    struct Case { int orderA; float zA; int orderB; float zB; bool aOnTop; };
    const Case cases[] = {
        {1, 0, 0, 0, true},     // higher order wins whatever the registration
        {0, 0, 1, 0, false},
        {0, 5, 0, -5, false},   // same order: the nearer (lower z) is drawn last
        {0, -5, 0, 5, true},
        {2, 5, 1, -5, true},    // order beats distance
    };
    for (const Case& c : cases) {
        // The reset and a fresh SetUp give each case an empty scene, a new target and a new
        // camera; without them the sprites of earlier cases would still cover the point.
        Engine::Reset();
        SetUp();
        auto* a = AddSprite("A", SolidSprite(kRed, 1.f), {0, 0, c.zA});
        auto* b = AddSprite("B", SolidSprite(kGreen, 1.f), {0.2f, 0, c.zB});
        a->SetSortingOrder(c.orderA);
        b->SetSortingOrder(c.orderB);
        EXPECT_EQ(At(Shot(), {0.1f, 0}), c.aOnTop ? kRed : kGreen) << c.orderA << " " << c.zA;
    }
}

// The tint multiplies the texture, so white times (0, 1, 0) is green. Half alpha over the black
// background gives about 255 * 0.5 = 128, and the tolerance of 2 allows for the paths rounding
// differently.
TEST_P(RenderFrameTest, ColourTintsAndAlphaBlends) {
    auto* r = AddSprite("White", SolidSprite({255, 255, 255, 255}, 1.f), {0, 0, 0});
    r->SetColor(Color(0, 1, 0));
    EXPECT_EQ(At(Shot(), {0, 0}), kGreen);
    r->SetAlpha(0.5f);
    Color32 half = At(Shot(), {0, 0});
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.r, 0);
    r->SetAlpha(0);
    EXPECT_EQ(At(Shot(), {0, 0}), kBackground);
}

TEST_P(RenderFrameTest, FlipMirrorsTheTextureAroundThePivot) {
    PixelBuffer pixels(4, 2);  // left half red, right half blue
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pixels.SetPixel(x, y, x < 2 ? kRed : kBlue);
    auto texture = Texture::Create(std::move(pixels));
    texture->SetFilter(FilterMode::Point);
    // Four pixels at 4 / 1.6 = 2.5 pixels per unit make the sprite 1.6 units wide. The seam lies
    // at x = 0, and -0.4 and 0.4 are the middles of the two halves.
    auto* r = AddSprite("Pair", Sprite::Create(texture, 4.f / 1.6f), {0, 0, 0});
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.4f, 0}), kRed);
    EXPECT_EQ(At(shot, {0.4f, 0}), kBlue);
    r->SetFlipX(true);
    shot = Shot();
    EXPECT_EQ(At(shot, {-0.4f, 0}), kBlue);
    EXPECT_EQ(At(shot, {0.4f, 0}), kRed);
}

TEST_P(RenderFrameTest, TexturePixelsChangedAfterADrawAreUploadedAgain) {
    auto texture = Solid(kRed);
    AddSprite("S", Sprite::Create(texture, 2.f), {0, 0, 0});
    EXPECT_EQ(At(Shot(), {0, 0}), kRed);
    // The sprite keeps the same texture object while its pixels go from 4x4 red to 8x8 blue, so
    // the size changes too. A backend that held on to its first upload would still show red.
    texture->SetPixels(Solid(kBlue, 8)->Pixels());
    EXPECT_EQ(At(Shot(), {0, 0}), kBlue);
}

TEST_P(RenderFrameTest, DestroyedTextureIsDroppedByTheBackend) {
    auto* r = AddSprite("S", SolidSprite(kRed, 1.f), {0, 0, 0});
    // This frame makes the backend use the texture before its owner lets go; its pixels don't
    // matter.
    Shot();
    r->SetSprite(nullptr);  // last owner of the texture lets go
    EXPECT_EQ(At(Shot(), {0, 0}), kBackground);
    r->SetSprite(SolidSprite(kGreen, 1.f));
    EXPECT_EQ(At(Shot(), {0, 0}), kGreen);
}

TEST_P(RenderFrameTest, DestroyedOrInactiveRenderersLeaveTheFrame) {
    auto* kept = AddSprite("Kept", SolidSprite(kRed, 0.5f), {-0.5f, 0, 0});
    auto* gone = AddSprite("Gone", SolidSprite(kGreen, 0.5f), {0.5f, 0, 0});
    Destroy(gone->gameObject());
    // The destroyed object is expected to be gone after a frame has run, whereas SetActive below
    // shows in the very next shot.
    RunFrames(1);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBackground);
    kept->gameObject()->SetActive(false);
    EXPECT_EQ(At(Shot(), {-0.5f, 0}), kBackground);
    kept->gameObject()->SetActive(true);
    EXPECT_EQ(At(Shot(), {-0.5f, 0}), kRed);
}

TEST_P(RenderFrameTest, CamerasDrawByDepthAndANonClearingCameraDrawsOver) {
    AddSprite("S", SolidSprite(kRed, 1.f), {0, 0, 0});
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    // Seen from x = 0.5, the sprite at the origin appears half a unit left of the middle. At()
    // maps points for the fixture's camera, so the second camera's picture is checked at -0.5.
    second->transform()->SetPosition({0.5f, 0, -10});
    second->SetOrthographicSize(1.f);
    second->SetDepth(1);
    second->SetClearFlags(CameraClearFlags::Nothing);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {0, 0}), kRed);        // the first camera's sprite in the middle
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);    // the second camera's, shifted left
    second->SetClearFlags(CameraClearFlags::SolidColor);
    second->SetBackgroundColor(Color(0, 0, 1));
    shot = Shot();
    EXPECT_EQ(At(shot, {0.4f, 0.8f}), kBlue);  // its clear covered the first picture
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
}

// Draws a full-target quad of one colour at its order.
class FlatSource : public IDrawSource {
public:
    // The renderer knows the source from construction to destruction, so one declared in a test
    // body leaves the renderer before the fixture is torn down.
    FlatSource(int order, Color color) : order_(order), color_(color) { Renderer::AddDrawSource(this); }
    ~FlatSource() override { Renderer::RemoveDrawSource(this); }
    int DrawOrder() const override { return order_; }
    void Emit(DrawList& list, const RenderContext& context) override {
        // Half the height: with y growing downwards the quad covers the upper 200 by 100 pixels,
        // and the lower half still shows the world.
        float w = static_cast<float>(context.width), h = static_cast<float>(context.height) / 2;
        // No texture is given, so the vertex colour alone fills the quad. The corners run around
        // its edge, not row by row.
        list.AddQuad(nullptr, DrawVertex::Make({0, 0}, color_, {}), DrawVertex::Make({w, 0}, color_, {}),
                     DrawVertex::Make({w, h}, color_, {}), DrawVertex::Make({0, h}, color_, {}));
    }

private:
    int order_;
    Color color_;
};

TEST_P(RenderFrameTest, DrawSourcesDrawAboveTheWorldByTheirOrder) {
    AddSprite("World", SolidSprite(kRed, 2.f), {0, 0, 0})->SetSortingOrder(1000);
    // The source with the higher order is registered first, so blue on top comes from DrawOrder()
    // and not from registration. The sprite's sorting order of 1000 doesn't lift it above either
    // source.
    FlatSource top(5, Color(0, 0, 1));
    FlatSource below(1, Color(0, 1, 0));
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {0, 0.5f}), kBlue);   // the upper half: both sources, order 5 last
    EXPECT_EQ(At(shot, {0, -0.5f}), kRed);   // the lower half: the world only
}

TEST_P(RenderFrameTest, CanvasImageShowsAboveTheWorld) {
    AddSprite("World", SolidSprite(kRed, 2.f), {0, 0, 0})->SetSortingOrder(1000);
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvas->transform());
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->SetAnchors({0, 0}, {0.5f, 1});  // the left half of the screen
    // With a zero size delta the rectangle is exactly its anchored area, pixels 0 to 99 across.
    // The point -0.5 is pixel 50, inside it, and 0.5 is pixel 150, outside.
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kBlue);
    EXPECT_EQ(At(shot, {0.5f, 0}), kRed);
}

TEST_P(RenderFrameTest, ScreenshotRoundTripsThroughPng) {
    // The sprite sits off centre, so a picture flipped or shifted on its way through the file
    // would not compare equal.
    AddSprite("S", SolidSprite(kGreen, 1.f), {0.5f, 0.5f, 0});
    PixelBuffer shot = Shot();
    testing_support::ScratchFolder scratch;
    std::string path = (scratch / "roundtrip.png").string();
    ASSERT_TRUE(Screenshot::SavePng(shot, path));
    PixelBuffer back;
    ASSERT_TRUE(Screenshot::LoadImage(path, back));
    EXPECT_EQ(back.width, kSize);
    EXPECT_EQ(back.rgba, shot.rgba);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Screenshot::EncodePng(shot, bytes));
    // A PNG starts with an eight-byte signature whose second to fourth bytes spell PNG; the size
    // check keeps the indexing below in range.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
}

TEST_P(RenderFrameTest, ScreenshotReportsAnUnwritablePath) {
    EXPECT_FALSE(Screenshot::SavePng(Shot(), "/nonexistent-folder/shot.png"));
    // The folder exists here, so the failure comes from the picture, which has no pixels.
    EXPECT_FALSE(Screenshot::SavePng(PixelBuffer{}, "/tmp/empty.png"));
}

}  // namespace
