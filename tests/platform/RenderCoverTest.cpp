// The rasteriser leaves out what an opaque rectangle covers whole; everything that only
// looks like such a cover (see-through, with clear texels, short of the area, cut by a clip,
// two triangles on the same half) must still let what lies beneath show.
#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/SoftwareRaster.h"
#include "platform/Texture.h"

using namespace engine;

namespace {

constexpr int kSize = 16;
const Color kRed{1, 0, 0, 1};

DrawVertex At(float x, float y, Color c, float u = 0, float v = 0) { return DrawVertex::Make({x, y}, c, {u, v}); }

void Quad(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1, Color c) {
    list.AddQuad(texture, At(x0, y0, c, 0, 0), At(x1, y0, c, 1, 0), At(x1, y1, c, 1, 1), At(x0, y1, c, 0, 1));
}

// A red floor under the cover the case adds, drawn whole; the pixel at (x, y).
struct Case {
    const char* name;
    void (*cover)(DrawList&, const Texture*);
    const Texture* texture;
    int x, y;
    bool redShows;
};

TEST(RenderCoverTest, OnlyAnOpaqueRectangleOverTheWholeAreaHidesWhatIsBeneath) {
    PixelBuffer holed(2, 2);
    for (int i = 0; i < 4; ++i) holed.SetPixel(i % 2, i / 2, {0, 0, 255, static_cast<uint8_t>(i == 3 ? 0 : 255)});
    auto withHole = Texture::Create(std::move(holed));
    PixelBuffer solid(2, 2);
    for (int i = 0; i < 4; ++i) solid.SetPixel(i % 2, i / 2, {0, 0, 255, 255});
    auto opaque = Texture::Create(std::move(solid));
    const Case cases[] = {
        {"opaque", [](DrawList& l, const Texture*) { Quad(l, nullptr, 0, 0, kSize, kSize, {0, 0, 1, 1}); }, nullptr, 3, 3, false},
        {"opaque texture", [](DrawList& l, const Texture* t) { Quad(l, t, 0, 0, kSize, kSize, Color::White()); }, opaque.get(), 12, 12, false},
        {"clear texel", [](DrawList& l, const Texture* t) { Quad(l, t, 0, 0, kSize, kSize, Color::White()); }, withHole.get(), 12, 12, true},
        {"see-through", [](DrawList& l, const Texture*) { Quad(l, nullptr, 0, 0, kSize, kSize, {0, 0, 1, 0.5f}); }, nullptr, 3, 3, true},
        {"short of the area", [](DrawList& l, const Texture*) { Quad(l, nullptr, 0, 0, kSize - 1, kSize, {0, 0, 1, 1}); }, nullptr, 15, 3, true},
        {"clipped", [](DrawList& l, const Texture*) {
             l.PushClip({0, 0, 8, kSize});
             Quad(l, nullptr, 0, 0, kSize, kSize, {0, 0, 1, 1});
             l.PopClip();
         }, nullptr, 12, 3, true},
        {"one half twice", [](DrawList& l, const Texture*) {
             DrawVertex v[3] = {At(0, 0, {0, 0, 1, 1}), At(kSize, 0, {0, 0, 1, 1}), At(0, kSize, {0, 0, 1, 1})};
             int twice[6] = {0, 1, 2, 0, 1, 2};
             l.AddTriangles(nullptr, v, 3, twice, 6);
         }, nullptr, 14, 14, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        Quad(list, nullptr, 0, 0, kSize, kSize, kRed);
        c.cover(list, c.texture);
        PixelBuffer target(kSize, kSize);
        SoftwareRaster::Draw(list, {0, 0, kSize, kSize}, target);
        EXPECT_EQ(target.GetPixel(c.x, c.y).r > 0, c.redShows) << c.name;
    }
}

// A texture that gains a clear texel after it was found opaque is asked again.
TEST(RenderCoverTest, ATextureEditedAfterBeingFoundOpaqueIsLookedAtAgain) {
    PixelBuffer solid(2, 2);
    for (int i = 0; i < 4; ++i) solid.SetPixel(i % 2, i / 2, {0, 0, 255, 255});
    auto texture = Texture::Create(std::move(solid));
    EXPECT_TRUE(texture->IsOpaque());
    texture->EditPixels().SetPixel(1, 1, {0, 0, 0, 0});
    EXPECT_FALSE(texture->IsOpaque());
}

}  // namespace
