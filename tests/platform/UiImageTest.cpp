/*
 * Checks the meshes that images build for filled, sliced and aspect-preserving drawing, and the
 * changes that shadow and shine effects make to them. Most tests set up an image, call
 * PopulateMesh and measure the vertices, with no rendering involved. Mesh positions are in canvas
 * units around the centre of the rectangle, so a 100-unit image runs from -50 to 50. The pixel
 * tests confirm on each render path that the same shapes reach the screen.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Shadow.h"
#include "platform/ShineEffect.h"
#include "platform/UiFixture.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};

class UiImageTest : public testing_support::UiFixture {
protected:
    Canvas* canvas = nullptr;
    // The base SetUp has to come first, because the canvas is created in the engine it prepares.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = AddCanvas("Canvas", 0);
    }
    // The mesh is built afresh on each call, so the area reflects the image's current settings. It
    // can be compared directly with width times height.
    float AreaOf(Image* image) {
        UiMesh mesh;
        image->PopulateMesh(mesh, 1);
        return mesh.Area();
    }
    // Counts exact matches only, so a pixel blended along a slanted edge does not count. Callers
    // need a tolerance for that.
    int CountRed(const PixelBuffer& shot) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += shot.GetPixel(x, y) == kRed;
        return n;
    }
};

class UiImageTestPixels : public testing_support::OnEveryPath<UiImageTest> {};
TW_ON_EVERY_RENDER_PATH(UiImageTestPixels);

TEST_P(UiImageTestPixels, RadialFillAtHalfCoversHalfTheImage) {
    Image* image = AddImage("Dial", canvas->transform(), {100, 100}, {}, Color(1, 0, 0));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Origin::Bottom);
    image->SetFillClockwise(true);
    image->SetFillAmount(0.5f);
    PixelBuffer shot = Shot();
    // Clockwise from the bottom, half a turn is the left half.
    EXPECT_NEAR(CountRed(shot), 5000, 150);
    EXPECT_EQ(Pixel(shot, 60, 70), kRed);
    EXPECT_EQ(Pixel(shot, 60, 130), kRed);
    EXPECT_EQ(Pixel(shot, 140, 70), kBackground);
    EXPECT_EQ(Pixel(shot, 140, 130), kBackground);
}

TEST_F(UiImageTest, RadialFillAreaFollowsTheAmountFromEveryOrigin) {
    Image* image = AddImage("Dial", canvas->transform(), {120, 60});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    // The rectangle is deliberately not square. From the bottom, a true 45 degrees would cut off a
    // triangle of 30 * 30 / 2 = 450, while the expected eighth of 7200 is 900, reaching into the
    // corner.
    const float full = 120 * 60;
    for (auto origin : {Image::Origin::Bottom, Image::Origin::Right, Image::Origin::Top, Image::Origin::Left}) {
        for (bool clockwise : {true, false}) {
            image->SetFillOrigin(origin);
            image->SetFillClockwise(clockwise);
            // Angles live in the rectangle's own square, so every eighth of a turn (an edge
            // midpoint or a corner) covers exactly that share of the area.
            for (float amount : {0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}) {
                image->SetFillAmount(amount);
                EXPECT_NEAR(AreaOf(image), amount * full, 0.5f)
                    << "origin " << int(origin) << " clockwise " << clockwise << " amount " << amount;
            }
        }
    }
}

TEST_F(UiImageTest, RadialFillTurnsTheChosenWay) {
    Image* image = AddImage("Dial", canvas->transform(), {100, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Origin::Top);
    image->SetFillAmount(0.25f);
    struct Case { bool clockwise; Vector2 inside; Vector2 outside; };
    // From the top a quarter turn clockwise covers the upper-right quarter.
    const Case cases[] = {{true, {20, 30}, {-20, 30}}, {false, {-20, 30}, {20, 30}}};
    for (const Case& c : cases) {
        image->SetFillClockwise(c.clockwise);
        UiMesh mesh;
        image->PopulateMesh(mesh, 1);
        // A point is inside a triangle when it lies on the same side of its three edges. Both
        // signs are accepted, so the test does not depend on the winding of the mesh. Points on an
        // edge count as covered.
        auto covers = [&](Vector2 p) {
            const auto& v = mesh.Vertices();
            const auto& idx = mesh.Indices();
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
                auto side = [](Vector2 p0, Vector2 p1, Vector2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
                float s0 = side(a, b, p), s1 = side(b, d, p), s2 = side(d, a, p);
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
            }
            return false;
        };
        EXPECT_TRUE(covers(c.inside)) << c.clockwise;
        EXPECT_FALSE(covers(c.outside)) << c.clockwise;
    }
}

TEST_F(UiImageTest, HorizontalAndVerticalFillsCutFromTheirOrigin) {
    Image* image = AddImage("Bar", canvas->transform(), {100, 40});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.3f);
    struct Case { Image::FillMethod method; Image::Origin origin; float x0, x1, y0, y1; };
    // A fill of 0.3 takes 30 of the 100 units of width or 12 of the 40 units of height. From the
    // left that is -50 to -20, and from the top 20 down to 8. The other axis keeps its full
    // extent.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Origin::Left, -50, -20, -20, 20},
        {Image::FillMethod::Horizontal, Image::Origin::Right, 20, 50, -20, 20},
        {Image::FillMethod::Vertical, Image::Origin::Bottom, -50, 50, -20, -8},
        {Image::FillMethod::Vertical, Image::Origin::Top, -50, 50, 8, 20},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        UiMesh mesh;
        image->PopulateMesh(mesh, 1);
        // The bounds start inverted, so the first vertex replaces them. An empty mesh would leave
        // them at 1e9 and fail the checks.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const UiVertex& v : mesh.Vertices()) {
            x0 = std::min(x0, v.position.x); x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y);
        }
        EXPECT_NEAR(x0, c.x0, 1e-3f); EXPECT_NEAR(x1, c.x1, 1e-3f);
        EXPECT_NEAR(y0, c.y0, 1e-3f); EXPECT_NEAR(y1, c.y1, 1e-3f);
    }
}

TEST_F(UiImageTest, SlicedImageKeepsItsCornersAtTheirSize) {
    // A 30 × 30 sprite with 10-pixel borders, at 100 pixels per unit (1 pixel = 1 unit).
    auto sprite = Sprite::Create(Solid(kRed, 30), 100.f);
    sprite->SetBorder({10, 10, 10, 10});
    Image* image = AddImage("Panel", canvas->transform(), {160, 60});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    struct Case { Vector2 size; float corner; };
    // Smaller than both borders together: the corners shrink evenly.
    const Case cases[] = {{{160, 60}, 10}, {{400, 24}, 10}, {{12, 40}, 6}};
    for (const Case& c : cases) {
        image->rectTransform()->SetSizeDelta(c.size);
        UiMesh mesh;
        image->PopulateMesh(mesh, 1);
        std::set<float> xs;
        for (const UiVertex& v : mesh.Vertices()) {
            // Positions are rounded to hundredths so that the exact lookups in the set below are
            // not upset by float noise.
            xs.insert(std::round(v.position.x * 100) / 100);
            // The texture coordinate follows the slice lines: the border pixels stay whole.
            float fx = (v.position.x + c.size.x / 2);
            // The left slice line lies 10 pixels into a 30-pixel sprite, hence u = 1/3. The narrow
            // case is left out because its two slice lines meet at the same x.
            if (c.size.x > 2 * c.corner && std::fabs(fx - c.corner) < 1e-3f) { EXPECT_NEAR(v.uv.x, 1.f / 3, 1e-4f); }
        }
        float left = -c.size.x / 2;
        EXPECT_TRUE(xs.count(std::round((left + c.corner) * 100) / 100)) << c.size.x;
        EXPECT_TRUE(xs.count(std::round((-left - c.corner) * 100) / 100)) << c.size.x;
        // The slices together must cover the rectangle once, so a gap or an overlap between them
        // would change the sum.
        EXPECT_NEAR(mesh.Area(), c.size.x * c.size.y, 0.01f);
    }
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    auto wide = Sprite::Create(Texture::Create(40, 20), 100.f);
    Image* image = AddImage("Picture", canvas->transform(), {100, 100});
    image->SetSprite(wide);
    image->SetPreserveAspect(true);
    // The sprite is twice as wide as it is high, so the width of 100 is the limit and the height
    // becomes 50. Without the setting it is stretched over the full square.
    EXPECT_NEAR(AreaOf(image), 100 * 50, 0.01f);
    image->SetPreserveAspect(false);
    EXPECT_NEAR(AreaOf(image), 100 * 100, 0.01f);
}

TEST_P(UiImageTestPixels, ShadowDrawsAShiftedTintedCopyUnderTheGraphic) {
    Image* image = AddImage("Button", canvas->transform(), {40, 40}, {}, Color(1, 0, 0));
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(0, 0, 1, 1));
    // The image covers 80 to 120 on both axes. Its copy covers 90 to 130 across and 70 to 110 up,
    // so (125, 85) lies in the copy alone and (75, 115) in neither.
    shadow->SetEffectDistance({10, -10});
    PixelBuffer shot = Shot();
    EXPECT_EQ(Pixel(shot, 100, 100), kRed);          // the image on top
    EXPECT_EQ(Pixel(shot, 125, 85), (Color32{0, 0, 255, 255}));  // the copy, down-right
    EXPECT_EQ(Pixel(shot, 75, 115), kBackground);
}

TEST_F(UiImageTest, ShineSweepsOnceAcrossThePictureWithinItsRectangle) {
    Image* image = AddImage("Row", canvas->transform(), {100, 40}, {}, Color(0, 0, 0));
    auto* shine = image->gameObject()->AddComponent<ShineEffect>();
    // Returns the horizontal middle of the shine, or NAN when the effect added no vertices. The
    // effect is applied by hand to a fresh mesh, and each added vertex is checked against the
    // sides of the 100-unit picture on the way.
    auto bright = [&] {
        UiMesh mesh;
        image->PopulateMesh(mesh, 1);
        shine->ModifyMesh(mesh, *image);
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = 4; i < mesh.Vertices().size(); ++i) {  // past the image's own quad
            const UiVertex& v = mesh.Vertices()[i];
            EXPECT_GE(v.position.x, -50.001f);
            EXPECT_LE(v.position.x, 50.001f);
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return mesh.Vertices().size() > 4 ? (lo + hi) / 2 : NAN;
    };
    // Before Play the effect must add nothing at all.
    EXPECT_TRUE(std::isnan(bright()));
    shine->Play(1.f);
    RunSeconds(0.3f);
    float early = bright();
    RunSeconds(0.4f);
    float later = bright();
    // Comparisons with NAN are false, so this also fails if the shine is missing at either moment.
    EXPECT_LT(early, later);
    // This brings the total to 0.3 + 0.4 + 0.4 = 1.1 s, past the one second given to Play. The
    // shine has to stop by itself and not begin a second sweep.
    RunSeconds(0.4f);
    EXPECT_FALSE(shine->IsPlaying());
    EXPECT_TRUE(std::isnan(bright()));
}

}  // namespace
