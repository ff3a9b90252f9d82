/*
 * Checks sprites from their geometry up to loading them from disk. The tests on the plain fixture
 * build sprites, vertices and draw lists in memory and look at outlines, bounds, texture
 * coordinates, clipping and batching. Those on the folder fixture set a scratch folder as the
 * content root, where pictures written by Screenshot::SavePng are read back through Resources, so
 * writer and loader are tested together. The content root and the log sink are shared static
 * state: whoever replaces one must put it back before the test ends, or later tests would use a
 * folder or a callback that is gone.
 */
#include "support/ScratchFolder.h"
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/Polygon.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "platform/SpriteMask.h"
#include "platform/RenderFixture.h"

using namespace engine;

namespace {

using SpriteTest = testing_support::RenderFixture;

TEST_F(SpriteTest, GeneratedShapesHaveTheirOutlinesAndBounds) {
    struct Case { std::shared_ptr<Sprite> sprite; size_t corners; Vector2 size; Vector2 inside; Vector2 outside; };
    const float h = std::sqrt(3.f) / 2;
    const Case cases[] = {
        {Sprite::Hexagon(0.5f), 6, {1, h}, {0.45f, 0}, {0.45f, 0.4f}},
        {Sprite::Triangle(1, true), 3, {1, h}, {0, h / 2 - 0.05f}, {0, -h / 2 - 0.05f}},
        {Sprite::Triangle(1, false), 3, {1, h}, {0, -h / 2 + 0.05f}, {0, h / 2 + 0.05f}},
        {Sprite::Square(2), 4, {2, 2}, {0.99f, 0.99f}, {1.01f, 0}},
        {Sprite::CreatePolygon({{0, 0}, {2, 0}, {0, 1}, {1, 0}, {0.2f, 0.2f}}), 3, {2, 1}, {0.5f, 0.2f}, {1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // ASSERT leaves the test here, before a null sprite would be dereferenced below.
        ASSERT_TRUE(c.sprite);
        const auto& outline = c.sprite->Outline();
        EXPECT_EQ(outline.size(), c.corners);
        // A positive area pins the winding: every shape must list its corners in the same
        // direction.
        EXPECT_GT(Polygon::SignedArea(outline.data(), static_cast<int>(outline.size())), 0);
        Bounds b = c.sprite->GetBounds();
        EXPECT_NEAR(b.size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.size.y, c.size.y, 1e-4f);
        EXPECT_TRUE(Polygon::Contains(outline.data(), static_cast<int>(outline.size()), c.inside));
        EXPECT_FALSE(Polygon::Contains(outline.data(), static_cast<int>(outline.size()), c.outside));
    }
    EXPECT_FALSE(Sprite::CreatePolygon({{0, 0}, {1, 1}, {2, 2}}));  // no area
}

TEST_F(SpriteTest, RendererBoundsFollowTheTransform) {
    auto* r = AddSprite("S", Sprite::Square(1), {3, 4, -2});
    r->transform()->SetLocalScale({2, 3, 1});
    Bounds b = r->GetBounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);
    EXPECT_NEAR(b.center.y, 4, 1e-4f);
    EXPECT_NEAR(b.center.z, -2, 1e-4f);
    EXPECT_NEAR(b.size.x, 2, 1e-4f);
    EXPECT_NEAR(b.size.y, 3, 1e-4f);
    // The scale goes back to one first, so the turned box is that of a unit square, whose diagonal
    // is the square root of 2.
    r->transform()->SetLocalScale({1, 1, 1});
    r->transform()->SetLocalRotationZ(45);
    EXPECT_NEAR(r->GetBounds().size.x, std::sqrt(2.f), 1e-4f);
    // Without a sprite the bounds shrink to zero size but stay at the transform's position.
    r->SetSprite(nullptr);
    EXPECT_EQ(r->GetBounds().size, Vector3());
    EXPECT_NEAR(r->GetBounds().center.x, 3, 1e-4f);
}

TEST_F(SpriteTest, TextureSpriteRegionPivotAndPixelsPerUnit) {
    // The 32 by 64 pixel region at 32 pixels per unit measures 1 by 2 units, and the pivot (0, 0)
    // puts its lower left corner at the origin.
    auto sprite = Sprite::Create(Solid({1, 2, 3, 255}, 64), Rect{0, 0, 32, 64}, {0, 0}, 32);
    EXPECT_EQ(sprite->LocalRect(), (Rect{0, 0, 1, 2}));
    Vector2 uv = sprite->UvAt({0.5f, 0.5f});  // 16 px right, 16 px up of the lower left
    EXPECT_NEAR(uv.x, 0.25f, 1e-5f);
    // Texture v runs down from the top of the picture: 16 of 64 pixels up from the bottom is 1 -
    // 0.25 = 0.75.
    EXPECT_NEAR(uv.y, 0.75f, 1e-5f);
}

TEST_F(SpriteTest, ClippingKeepsTheOverlapAndInterpolatesTextureCoordinates) {
    // Texture u is x / 10 at every corner, so a vertex made by the cut can be checked by the same
    // formula: one at x = 5 must carry u = 0.5.
    DrawVertex square[4] = {DrawVertex::Make({0, 0}, Color::White(), {0, 0}), DrawVertex::Make({10, 0}, Color::White(), {1, 0}),
                            DrawVertex::Make({10, 10}, Color::White(), {1, 1}), DrawVertex::Make({0, 10}, Color::White(), {0, 1})};
    // The triangle's left edge runs along x = 5, and its slanted sides pass outside the square's
    // right-hand corners, so exactly the half from x = 5 to x = 10 remains.
    const Vector2 clockwise[3] = {{5, -5}, {5, 15}, {20, 5}};  // either winding cuts the same
    DrawVertex out[Polygon::kMaxClipped];
    int n = Polygon::ClipConvex(square, 4, clockwise, 3, out);
    ASSERT_GE(n, 3);
    Vector2 points[Polygon::kMaxClipped];
    for (int i = 0; i < n; ++i) {
        points[i] = out[i].position;
        EXPECT_NEAR(out[i].uv.x, out[i].position.x / 10, 1e-5f);
        EXPECT_GE(out[i].position.x, 5 - 1e-4f);
    }
    EXPECT_NEAR(std::fabs(Polygon::SignedArea(points, n)), 5 * 10, 1e-3f);  // the right half
    const Vector2 apart[3] = {{50, 50}, {60, 50}, {55, 60}};
    EXPECT_EQ(Polygon::ClipConvex(square, 4, apart, 3, out), 0);
}

TEST_F(SpriteTest, DrawListMergesRunsOfOneTextureAndSplitsOnClipOrTexture) {
    DrawList dl;
    auto tex = Solid({255, 255, 255, 255});
    // All four corners share one vertex because only the grouping into batches matters here, not
    // the shape drawn.
    DrawVertex v = DrawVertex::Make({0, 0}, Color::White(), {});
    dl.AddClear(Color::Black());
    dl.AddQuad(tex.get(), v, v, v, v);
    dl.AddQuad(tex.get(), v, v, v, v);
    dl.PushClip({0, 0, 10, 10});
    dl.AddQuad(tex.get(), v, v, v, v);
    dl.PushClip({5, 5, 10, 10});
    dl.AddQuad(tex.get(), v, v, v, v);
    dl.PopClip();
    dl.PopClip();
    dl.AddQuad(nullptr, v, v, v, v);
    // The clear is batch 0, the two unclipped quads share batch 1, each of the two clips starts
    // its own batch, and the quad without a texture or clip is batch 4.
    ASSERT_EQ(dl.Batches().size(), 5u);
    EXPECT_TRUE(dl.Batches()[0].clear);
    EXPECT_EQ(dl.Batches()[1].indexCount, 12);
    EXPECT_EQ(dl.Batches()[1].vertexCount, 8);
    // Each quad has six indices and four vertices, so index 6 opens the second quad and points at
    // vertex 4 of the batch.
    EXPECT_EQ(dl.Indices()[dl.Batches()[1].firstIndex + 6], 4);  // batch-relative
    EXPECT_EQ(dl.Batches()[3].clip, (ClipRect{5, 5, 5, 5}));     // nested clips intersect
    EXPECT_FALSE(dl.Batches()[4].clipped);
    // Counting restarts in the last batch too, although earlier batches have already added
    // vertices.
    EXPECT_EQ(dl.Indices()[dl.Batches()[4].firstIndex], 0);
}

// Gives each test an empty Images folder below its own content root, and restores the previous
// root afterwards.
class ContentFolder : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        std::filesystem::create_directories(root / "Images");
        oldRoot = Resources::ContentRoot();
        Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        Resources::SetContentRoot(oldRoot);
        SpriteTest::TearDown();
    }
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives an empty string.
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Must be declared before root, which is initialised from its path: members are built in order
    // of declaration.
    testing_support::ScratchFolder scratch{"tw_sprite_content"};
    const std::filesystem::path root = scratch.Path();
    std::string oldRoot;
};

TEST_F(ContentFolder, LoadedSpriteIsOutlinedByItsOpaquePixelsAndCached) {
    // An opaque diamond in a transparent 40 × 40 image.
    PixelBuffer pixels(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (std::abs(x - 19.5f) + std::abs(y - 19.5f) < 20) pixels.SetPixel(x, y, {255, 255, 255, 255});
    ASSERT_TRUE(Screenshot::SavePng(pixels, (root / "Images/Diamond.png").string()));

    auto sprite = Resources::LoadSprite("Images/Diamond");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "Diamond");
    // With no side file the pivot is the centre and 100 pixels make a unit: 40 pixels become 0.4
    // units, from -0.2 to 0.2.
    EXPECT_EQ(sprite->LocalRect(), (Rect{-0.2f, -0.2f, 0.4f, 0.4f}));
    const auto& outline = sprite->Outline();
    int n = static_cast<int>(outline.size());
    EXPECT_LE(n, Polygon::kMaxOutline);
    // This point is 18 pixels above the centre, within the diamond's reach of 20. The next one is
    // 15 across and 15 up, together 30, so it is outside.
    EXPECT_TRUE(Polygon::Contains(outline.data(), n, {0, 0.18f}));
    EXPECT_FALSE(Polygon::Contains(outline.data(), n, {0.15f, 0.15f}));  // a corner of the box
    // The same pointer must come back, not an equal copy, and the texture is shared with the
    // sprite in the same way.
    EXPECT_EQ(Resources::LoadSprite("Images/Diamond"), sprite);
    EXPECT_EQ(Resources::LoadTexture("Images/Diamond"), sprite->GetTexture());
}

TEST_F(ContentFolder, SideFileGivesPivotScaleAndBorder) {
    ASSERT_TRUE(Screenshot::SavePng(PixelBuffer(40, 20), (root / "Images/Panel.png").string()));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // sprite is loaded. The four border values differ so that a swapped side would show.
    std::ofstream(root / "Images/Panel.json") << R"({"pivot":[0,1],"pixelsPerUnit":20,"border":[4,5,6,7]})";
    auto sprite = Resources::LoadSprite("Images/Panel");
    ASSERT_TRUE(sprite);
    // 40 by 20 pixels at 20 per unit is 2 by 1 units. The pivot (0, 1) is the upper left corner,
    // so the rect reaches down to y = -1.
    EXPECT_EQ(sprite->LocalRect(), (Rect{0, -1, 2, 1}));
    EXPECT_EQ(sprite->Border(), (SpriteBorder{4, 5, 6, 7}));
}

// Too large for the renderer to draw safely: the picture loads at the limit, its shape
// and its colours kept, and its transparent half stays transparent.
TEST_F(ContentFolder, APictureAboveTheLoadLimitIsScaledDownKeepingItsShape) {
    // Just over twice the limit, so halving the picture once would still leave it one pixel too
    // wide.
    const int w = Texture::kMaxLoadSize * 2 + 2, h = 1001;
    PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) pixels.SetPixel(x, y, {200, 40, 10, 255});
    ASSERT_TRUE(Screenshot::SavePng(pixels, (root / "Images/Huge.png").string()));
    auto texture = Resources::LoadTexture("Images/Huge");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), Texture::kMaxLoadSize);
    // The height shrinks by the same ratio as the width and is rounded down. The product is taken
    // in 64 bits before dividing.
    EXPECT_EQ(texture->Height(), static_cast<int>(int64_t{h} * Texture::kMaxLoadSize / w));
    EXPECT_EQ(texture->Pixels().GetPixel(10, 10), (Color32{200, 40, 10, 255}));
    // Both samples sit ten pixels from a side edge, well away from the seam in the middle where
    // scaling may blend the halves.
    EXPECT_EQ(texture->Pixels().GetPixel(texture->Width() - 10, 10).a, 0);
}

// Found by fuzzing: a chunk claiming half a megabyte in a 96-byte file made the decoder
// read stale bytes past the end for ever. A PNG is decoded only when it is whole and of a
// size we draw.
TEST_F(ContentFolder, APictureCutShortOrTooLargeIsRefusedUnread) {
    // The length is passed explicitly because the data contains zero bytes, at the first of which
    // a plain C string would end.
    const std::string lyingChunk(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08"
        "\x08\x02\x00\x00\x00\x4b\x6d\x29\xdc\x00\x08\x00\x06\x62\x4b\x47\x44\x00\xff\x00\xff\x00\xff\xa0"
        "\xbd\xa7\x93\x00\x00\x00\x15\x49\x44\x41\x54\x08\x99\x63\xfc\xff\xff\x3f\x03\x36\xc0\x84\x55\x74"
        "\xd0\x4a\x00\x00\x56\xd4\x03\x0d\x34\xab\x66\x79\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        96);
    ASSERT_TRUE(Screenshot::SavePng(PixelBuffer(600, 400), (root / "Images/Whole.png").string()));
    // One pixel over the size limit: SavePng still writes such a file, but loading must refuse it.
    ASSERT_TRUE(Screenshot::SavePng(PixelBuffer(Screenshot::kMaxImageSize + 1, 2), (root / "Images/Wide.png").string()));
    std::string whole = ReadBytes(root / "Images/Whole.png");
    // The first pair fixes the element type that the other two are converted to. The cut file
    // loses its last 20 bytes and is otherwise a valid picture.
    for (auto [name, bytes] : {std::pair{"lying", lyingChunk}, {"cut", whole.substr(0, whole.size() - 20)},
                               {"too large", ReadBytes(root / "Images/Wide.png")}}) {
        SCOPED_TRACE(name);
        // Opening the stream empties the file left by the previous case, and the temporary closes
        // it before the load reads it.
        std::ofstream(root / "Images/Bad.png", std::ios::binary) << bytes;
        EXPECT_FALSE(Resources::LoadTexture("Images/Bad"));
    }
}

TEST_F(ContentFolder, MissingOrEscapingPathsGiveNullAndAWarning) {
    int warnings = 0;
    // The sink refers to a local counter, so it must be removed before the test returns. Only
    // EXPECT is used in between, since a failing ASSERT would leave early with the sink still set.
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    EXPECT_FALSE(Resources::LoadSprite("Images/Nothing"));
    EXPECT_FALSE(Resources::LoadTexture("../outside"));
    Log::SetSink(nullptr);
    EXPECT_EQ(warnings, 2);
}

// A picture read on a worker: done without a frame of the main thread's, then the very
// sprite LoadSprite gives, cached while the load is held; a missing one is null.
TEST_F(ContentFolder, AnAsyncLoadGivesTheSpriteLoadSpriteWouldAndKeepsItCached) {
    PixelBuffer pixels(30, 20);
    for (int i = 0; i < 30 * 20; ++i) pixels.SetPixel(i % 30, i / 30, {10, 200, 30, 255});
    ASSERT_TRUE(Screenshot::SavePng(pixels, (root / "Images/Field.png").string()));
    std::shared_ptr<SpriteLoad> load = Resources::LoadSpriteAsync("Images/Field");
    // Polls up to 500 times with 2 ms sleeps, so a load that never finishes fails the assertion
    // after about a second instead of hanging the run.
    for (int i = 0; i < 500 && !load->IsSequenceDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(load->IsSequenceDone());
    std::shared_ptr<Sprite> sprite = load->Get();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 30);
    EXPECT_EQ(sprite->GetTexture()->Pixels().GetPixel(3, 3), (Color32{10, 200, 30, 255}));
    EXPECT_EQ(load->Get(), sprite);
    // Drops the test's own reference, so that the cached sprite found next is not kept alive by
    // this variable.
    sprite.reset();
    EXPECT_EQ(Resources::LoadSprite("Images/Field"), load->Get());  // held by the load

    int warnings = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    // Get is called with no wait for the load to finish, and the warning must have reached the
    // sink by the time it returns null.
    EXPECT_FALSE(Resources::LoadSpriteAsync("Images/Nothing")->Get());
    Log::SetSink(nullptr);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
