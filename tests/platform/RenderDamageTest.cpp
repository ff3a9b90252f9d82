// Frames drawn in parts: a target that redraws only what changed must end with the very
// pixels of a target that draws the same frame whole, and a frame that changes nothing
// must not be drawn at all.
#include "platform/Canvas.h"
#include "platform/DamageMap.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderFixture.h"
#include "platform/SpriteMask.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

class RenderDamageTest : public testing_support::RenderFixture {
protected:
    // A textured picture seen through two hexagon masks, a half-transparent sprite over
    // it, and an interface panel, so blending, clipping, masks and the canvas all take part.
    void BuildScene() {
        PixelBuffer gradient(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                gradient.SetPixel(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 90, 255});
        auto* piece = GameObject::Create("Piece");
        for (Vector2 cell : {Vector2{-0.3f, 0.1f}, Vector2{0.33f, -0.2f}}) {
            auto* go = GameObject::Create("Cell", piece->transform());
            go->transform()->SetPosition(cell);
            go->AddComponent<SpriteMask>()->SetSprite(Sprite::Hexagon(0.37f));
        }
        auto* picture = AddSprite("Picture", Sprite::Create(Texture::Create(std::move(gradient)), 40.f), {0, 0, 0}, piece->transform());
        picture->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        piece_ = piece->transform();
        glass_ = AddSprite("Glass", SolidSprite(kGreen, 0.6f), {0.2f, 0.3f, -1});
        glass_->SetAlpha(0.5f);
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto* panel = GameObject::CreateUI("Panel", canvas->transform());
        auto* rect = static_cast<RectTransform*>(panel->transform());
        rect->SetSizeDelta({70, 30});
        rect->SetAnchoredPosition({-40, -60});
        panel_ = panel->AddComponent<Image>();
        panel_->SetColor(Color(0.2f, 0.4f, 1.f, 0.8f));
    }
    // The current frame drawn whole, on a target of its own.
    PixelBuffer Whole() {
        auto fresh = RenderBackend::CreateHeadless(kSize, kSize);
        Renderer::BuildFrame(list, kSize, kSize);
        fresh->Draw(list);
        PixelBuffer pixels;
        EXPECT_TRUE(fresh->ReadPixels(pixels));
        return pixels;
    }
    static int Differences(const PixelBuffer& a, const PixelBuffer& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
        return n;
    }
    Transform* piece_ = nullptr;
    SpriteRenderer* glass_ = nullptr;
    Image* panel_ = nullptr;
};

TEST_F(RenderDamageTest, AFrameDrawnInPartsMatchesTheSameFrameDrawnWhole) {
    BuildScene();
    Shot();
    struct Step { const char* what; std::function<void()> change; };
    const Step steps[] = {
        {"the masked piece moves by a fraction of a pixel", [&] { piece_->SetPosition({0.0137f, -0.0071f, 0}); }},
        {"the piece moves far", [&] { piece_->SetPosition({-0.41f, 0.37f, 0}); }},
        {"the glass fades", [&] { glass_->SetAlpha(0.23f); }},
        // Its left and top edges at 30.4 pixels: column and row 30 are covered, in the
        // tiles before the ones that hold the rest of it.
        {"the glass's edges land just before tile borders", [&] { glass_->transform()->SetPosition({-0.396f, 0.396f, -1}); }},
        {"the panel changes colour", [&] { panel_->SetColor(Color(1, 0.5f, 0, 0.6f)); }},
        {"the glass goes", [&] { glass_->gameObject()->SetActive(false); }},
    };
    for (const Step& step : steps) {
        step.change();
        PixelBuffer parts = Shot();
        EXPECT_EQ(Differences(parts, Whole()), 0) << step.what;
    }
}

TEST_F(RenderDamageTest, AHeadlessScreenshotHasThePixelsOfTheSoftwareWindow) {
    BuildScene();
    PixelBuffer headless = Shot();
    testing_support::VideoDriverFor driver(testing_support::RenderPathCase::SoftwareWindow);
    auto window = testing_support::MakeRenderTarget(testing_support::RenderPathCase::SoftwareWindow, kSize, kSize);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Path(), RenderPath::Software);
    Renderer::BuildFrame(list, kSize, kSize);
    window->Draw(list);
    window->Present();
    PixelBuffer shown;
    ASSERT_TRUE(window->ReadPixels(shown));
    EXPECT_EQ(Differences(headless, shown), 0);
}

TEST_F(RenderDamageTest, OnlyTheTilesAShapeLeavesOrEntersAreDrawnAgain) {
    auto* sprite = AddSprite("S", SolidSprite(kRed, 0.1f), {-0.5f, 0.5f, 0});
    Renderer::BuildFrame(list, kSize, kSize);
    EXPECT_TRUE(backend->Draw(list));  // the first frame is drawn whole
    Renderer::BuildFrame(list, kSize, kSize);
    EXPECT_FALSE(backend->Draw(list)) << "the same frame again draws nothing";

    DamageMap damage;
    damage.Reset(kSize, kSize);
    std::vector<ClipRect> rects;
    damage.Compare(list, rects);
    sprite->transform()->SetPosition({0.5f, -0.5f, 0});
    Renderer::BuildFrame(list, kSize, kSize);
    ASSERT_TRUE(damage.Compare(list, rects));
    // A 10-pixel square left one tile and entered another (or a few, at tile edges).
    EXPECT_GE(damage.DamagedTiles(), 2);
    EXPECT_LE(damage.DamagedTiles(), 8);
    int area = 0;
    for (const ClipRect& r : rects) area += r.width * r.height;
    EXPECT_LE(area, 8 * DamageMap::kTile * DamageMap::kTile);
    EXPECT_FALSE(damage.Compare(list, rects));

    damage.DamageAll();
    ASSERT_TRUE(damage.Compare(list, rects));
    EXPECT_EQ(rects, (std::vector<ClipRect>{{0, 0, kSize, kSize}}));
}

TEST_F(RenderDamageTest, TheListHashFollowsWhatIsDrawnAndTextureContents) {
    auto texture = Solid(kRed);
    auto* sprite = AddSprite("S", Sprite::Create(texture, 4.f), {0, 0, 0});
    Renderer::BuildFrame(list, kSize, kSize);
    uint64_t first = list.Hash();
    Renderer::BuildFrame(list, kSize, kSize);
    EXPECT_EQ(list.Hash(), first);
    texture->SetPixels(Solid(kGreen)->Pixels());
    Renderer::BuildFrame(list, kSize, kSize);
    EXPECT_NE(list.Hash(), first) << "new pixels in the same texture";
    uint64_t second = list.Hash();
    sprite->SetColor(Color(1, 1, 1, 0.99f));
    Renderer::BuildFrame(list, kSize, kSize);
    EXPECT_NE(list.Hash(), second);
}

}  // namespace
