/*
 * Follows text from its markup to the pixels on the frame. Markup is split into coloured runs and
 * sprites, a font measures and draws them, and Text keeps the result in a texture that its mesh
 * places in the rectangle. Filling the mesh, directly or by taking a shot, is what brings texture
 * and size up to date, so tests do that before they read RenderedSize, the pixels or the build
 * count. The sprite lookup and the indexed sprites are shared by all texts and are cleared after
 * each fixture test.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/UiFixture.h"

using namespace engine;

namespace {

constexpr Color kWhite = Color::White();

// Parsing needs neither font nor canvas, so this runs without the fixture. The source and a base
// colour go in, and runs come out that point into the source by start and length.
TEST(UiRichTextTest, ColourTagsSplitRuns) {
    struct Expected { TextRun::Kind kind; std::string text; Color color; };
    struct Case { const char* source; std::vector<Expected> runs; };
    const Color gold = Color::Hex(0xffcc00), red = Color::Hex(0xff0000);
    // A closing tag returns to the colour outside it, so the z in the nested case is gold again.
    // Two more hex digits are the alpha: 80 is 128 of 255.
    const Case cases[] = {
        {"plain", {{TextRun::Kind::Characters, "plain", kWhite}}},
        {"a<color=#ffcc00>b</color>c",
         {{TextRun::Kind::Characters, "a", kWhite}, {TextRun::Kind::Characters, "b", gold}, {TextRun::Kind::Characters, "c", kWhite}}},
        {"<color=#ffcc00>x<color=#ff0000>y</color>z</color>",
         {{TextRun::Kind::Characters, "x", gold}, {TextRun::Kind::Characters, "y", red}, {TextRun::Kind::Characters, "z", gold}}},
        {"<color=\"#ff000080\">half</color>", {{TextRun::Kind::Characters, "half", Color::Hex(0xff0000, 128 / 255.f)}}},
        {"+5 <sprite name=\"coin\">!",
         {{TextRun::Kind::Characters, "+5 ", kWhite}, {TextRun::Kind::Sprite, "coin", kWhite}, {TextRun::Kind::Characters, "!", kWhite}}},
        {"<sprite name=star>", {{TextRun::Kind::Sprite, "star", kWhite}}},
        {"Collect <sprite=0> 5", {{TextRun::Kind::Characters, "Collect ", kWhite}, {TextRun::Kind::Sprite, "0", kWhite},
                                  {TextRun::Kind::Characters, " 5", kWhite}}},
        {"<sprite=x>", {{TextRun::Kind::Characters, "<sprite=x>", kWhite}}},
        // Broken or unknown tags, and a close without an open, are just characters.
        {"<b>x</color><color=#zz0000>y", {{TextRun::Kind::Characters, "<b>x</color><color=#zz0000>y", kWhite}}},
        {"1 < 2", {{TextRun::Kind::Characters, "1 < 2", kWhite}}},
    };
    // One vector serves all the cases, so the parser must replace what the last one left;
    // otherwise the sizes would not match.
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        std::string_view source = c.source;
        Text::ParseRichText(source, kWhite, runs);
        // Stops here on a mismatch, because the loop below indexes the expected runs by the same
        // number.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].kind, c.runs[i].kind) << c.source << " run " << i;
            // For a sprite the slice is the bare name or number, without the tag and its quotes.
            EXPECT_EQ(source.substr(runs[i].start, runs[i].length), c.runs[i].text) << c.source << " run " << i;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.source << " run " << i;
        }
    }
}

class UiTextTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = AddCanvas("Canvas", 0);
        font = Resources::LoadFont("Fonts/Main", 20);
        ASSERT_TRUE(font);
    }
    // The lookup set by the sprite test refers to that test's local variables, so it must not stay
    // behind once the test has ended.
    void TearDown() override {
        Text::SetSpriteLookup(nullptr);
        Text::SetIndexedSprites({});
        UiFixture::TearDown();
    }
    Text* AddText(const char* content, Vector2 size) {
        auto* go = GameObject::CreateUI("Label", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
        auto* text = go->AddComponent<Text>();
        text->SetFont(font);
        text->SetText(content);
        return text;
    }
    // The texture a text draws with, from its mesh.
    static const Texture* TextureOf(Text* text, float scale = 1) {
        UiMesh mesh;
        // Callers also use this just to have the text laid out before they read its size. With
        // nothing to draw there is no batch, and the result is null. The first batch holds the
        // characters; sprites come after it.
        text->PopulateMesh(mesh, scale);
        return mesh.Batches().empty() ? nullptr : mesh.Batches()[0].texture;
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything. Each match
    // adds one to the count.
    static int CountPixels(const PixelBuffer& p, bool (*match)(Color32)) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += match(p.GetPixel(x, y));
        return n;
    }
    Canvas* canvas = nullptr;
    std::shared_ptr<Font> font;
};

// A failed load gives an empty pointer, whether the file is absent, the name climbs out with two
// dots, or the file holds something other than a font.
TEST_F(UiTextTest, MissingOrBrokenFontIsAnEmptyResult) {
    EXPECT_FALSE(Resources::LoadFont("Fonts/NoSuchFont", 20));
    EXPECT_FALSE(Resources::LoadFont("../Fonts/Main", 20));
    std::string junk = testing::TempDir() + "not_a_font.ttf";
    FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("this is no font", f);
    std::fclose(f);
    EXPECT_FALSE(Font::LoadFile(junk, 20));
    std::remove(junk.c_str());
}

// Found by fuzzing: a face whose glyphs are huge at a small text size made SDL_ttf render
// glyphs of thousands of pixels, gigabytes for a word. Here the shipped face claims 16
// units to the em instead of 2048, so every glyph is 128 times too large.
TEST_F(UiTextTest, AFaceWithHugeGlyphsNeitherMeasuresNorDraws) {
    std::ifstream in(Resources::FilePath("Fonts/Main", ".ttf"), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 12u);
    // Reads n bytes as one number, highest byte first, as font files store them: 08 00 gives 2048.
    auto word = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | bytes[at + i];
        return v;
    };
    // A font file has its table count at byte 4 and its 16-byte table entries from byte 12. Each
    // entry starts with a four-letter tag and holds the table's offset 8 bytes in; the units per
    // em are 18 bytes into the "head" table.
    for (uint32_t table = 0; table < word(4, 2); ++table) {
        size_t entry = 12 + 16 * table;
        if (std::string(bytes.begin() + entry, bytes.begin() + entry + 4) != "head") continue;
        size_t unitsPerEm = word(entry + 8, 4) + 18;
        // The number 16 in two bytes, high byte first.
        bytes[unitsPerEm] = 0, bytes[unitsPerEm + 1] = 16;
    }
    auto huge = Font::LoadBytes(bytes, "huge", 20);
    // The altered face still loads; it is measuring and drawing that must give nothing.
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->MeasureWidth("Wg", 40), 0);
    PixelBuffer target(64, 64);
    huge->Draw(target, 0, 0, "Wg", {255, 255, 255, 255}, 40);
    EXPECT_EQ(target.GetPixel(20, 20).a, 0);
    // Same word and size with the untouched face, so the zero above comes from the altered number
    // and not from the text.
    EXPECT_GT(font->MeasureWidth("Wg", 40), 0) << "the shipped face is unaffected";
}

TEST_F(UiTextTest, ColouredRunsRenderInTheirColours) {
    Text* text = AddText("<color=#ff0000>WW</color>WW", {400, 50});
    const Texture* tex = TextureOf(text);
    ASSERT_TRUE(tex);
    // High alpha leaves out the soft edges of the glyphs. Green tells the two colours apart: under
    // 40 is red, over 200 is white, so no pixel counts twice.
    int red = CountPixels(tex->Pixels(), [](Color32 c) { return c.a > 200 && c.r > 200 && c.g < 40; });
    int white = CountPixels(tex->Pixels(), [](Color32 c) { return c.a > 200 && c.r > 200 && c.g > 200; });
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
}

TEST_F(UiTextTest, TextureIsKeptUntilSomethingThatShowsChanges) {
    Text* text = AddText("Score", {200, 50});
    RunFrames(1);
    Shot();
    Shot();
    // A frame and two shots share one build.
    EXPECT_EQ(text->BuildCount(), 1);
    text->SetAlpha(0.5f);  // alpha only tints
    // Setting the same content again is not a change.
    text->SetText("Score");
    Shot();
    EXPECT_EQ(text->BuildCount(), 1);
    // The steps pile up on one text. The colour step keeps the alpha at 0.5, so the rebuild it
    // expects comes from the new colour alone.
    struct Step { const char* what; std::function<void()> change; };
    const Step steps[] = {
        {"text", [&] { text->SetText("Score 2"); }},
        {"colour", [&] { text->SetColor(Color(1, 1, 0, 0.5f)); }},
        {"size", [&] { text->SetFontSize(30); }},
        {"alignment", [&] { text->SetAlignment(TextAnchor::MiddleCenter); }},
        {"rectangle", [&] { text->rectTransform()->SetSizeDelta({150, 50}); }},
    };
    int builds = 1;
    for (const Step& s : steps) {
        s.change();
        Shot();
        // The second shot finds nothing changed, so each step may add just one build.
        Shot();
        EXPECT_EQ(text->BuildCount(), ++builds) << s.what;
    }
}

TEST_F(UiTextTest, AChangingTextDrawsIntoTheSamePixelsWhileTheyAreLargeEnough) {
    Text* text = AddText("8888", {300, 50});
    const Texture* texture = TextureOf(text);
    ASSERT_TRUE(texture);
    // Remembers where the pixels lie in memory; a new allocation would show as a different
    // address.
    const uint8_t* pixels = texture->Pixels().rgba.data();
    auto inked = [](Color32 c) { return c.a > 0; };
    int four = CountPixels(texture->Pixels(), inked);
    for (const char* shorter : {"1", "888", "7"}) {
        text->SetText(shorter);
        EXPECT_EQ(TextureOf(text), texture) << shorter;
        EXPECT_EQ(texture->Pixels().rgba.data(), pixels) << shorter << ": no new pixel buffer";
    }
    // The text is now a lone 7. Any remains of the four digits would push the count past a third
    // of theirs.
    EXPECT_LT(CountPixels(texture->Pixels(), inked), four / 3) << "nothing of the longer text is left";
    float oneWide = text->RenderedSize().x;
    text->SetText("88888888");
    // The texture object stays the same even when the text outgrows it, so the pointer taken at
    // the start can still be read.
    EXPECT_EQ(TextureOf(text), texture);
    EXPECT_GT(text->RenderedSize().x, 4 * oneWide);
    EXPECT_GT(CountPixels(texture->Pixels(), inked), four) << "a longer text gets room for all of it";
}

TEST_F(UiTextTest, RendersAtTheCanvasScaleSoItStaysCrisp) {
    Text* text = AddText("Crisp", {200, 50});
    const Texture* at1 = TextureOf(text, 1);
    ASSERT_TRUE(at1);
    // Kept as a number now, because drawing at scale 2 may reuse this same texture object and
    // change its height.
    int h1 = at1->Height();
    const Texture* at2 = TextureOf(text, 2);
    ASSERT_TRUE(at2);
    EXPECT_NEAR(at2->Height(), 2 * h1, 2);
    // The same size in canvas units either way.
    EXPECT_NEAR(text->RenderedSize().y, h1, 1.5f);
}

TEST_F(UiTextTest, OverflowModesWrapTruncateOrRunOn) {
    const char* words = "one two three four five six seven eight nine ten";
    int line = font->LineHeight(20);
    struct Case { TextOverflow mode; float maxHeight; float minHeight; float maxWidth; };
    // The rectangle is 100 wide and two and a half lines high, so Truncate keeps exactly 2 lines,
    // while Wrap must go on to at least 3.
    const Case cases[] = {
        {TextOverflow::Overflow, line * 1.f, line * 1.f, 1e9f},    // one long line past the rectangle
        {TextOverflow::Wrap, 1e9f, line * 3.f, 100.f},             // many lines, past the bottom
        {TextOverflow::Truncate, line * 2.f, line * 2.f, 100.f},   // only the lines that fit
    };
    for (const Case& c : cases) {
        Text* text = AddText(words, {100, line * 2.5f});
        text->SetOverflow(c.mode);
        // Called only for the layout, without which there would be no size to read.
        TextureOf(text);
        Vector2 size = text->RenderedSize();
        EXPECT_LE(size.y, c.maxHeight) << int(c.mode);
        EXPECT_GE(size.y, c.minHeight) << int(c.mode);
        EXPECT_LE(size.x, c.maxWidth) << int(c.mode);
        // Shows that the single line really passes the edge; the other modes must stay within 100.
        if (c.mode == TextOverflow::Overflow) { EXPECT_GT(size.x, 100); }
    }
}

TEST_F(UiTextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* text = AddText("Hi", {200, 100});
    struct Case { TextAnchor anchor; int column; int row; };  // -1 left/bottom, 0 centre, 1 right/top
    const Case cases[] = {{TextAnchor::UpperLeft, -1, 1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1}};
    for (const Case& c : cases) {
        text->SetAlignment(c.anchor);
        UiMesh mesh;
        text->PopulateMesh(mesh, 1);
        ASSERT_FALSE(mesh.Vertices().empty());
        // Vertices 0 and 2 are the lower left and upper right corners of the block. Around a
        // centre of 0 the rectangle runs from -100 to 100 and from -50 to 50, so LowerRight
        // expects x1 at 100 and y0 at -50.
        float x0 = mesh.Vertices()[0].position.x, y0 = mesh.Vertices()[0].position.y;
        float x1 = mesh.Vertices()[2].position.x, y1 = mesh.Vertices()[2].position.y;
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        if (c.column < 0) { EXPECT_NEAR(x0, -100, 1); }
        if (c.column == 0) { EXPECT_NEAR(cx, 0, 1); }
        if (c.column > 0) { EXPECT_NEAR(x1, 100, 1); }
        if (c.row > 0) { EXPECT_NEAR(y1, 50, 1); }
        if (c.row == 0) { EXPECT_NEAR(cy, 0, 1); }
        if (c.row < 0) { EXPECT_NEAR(y0, -50, 1); }
    }
}

TEST_F(UiTextTest, InlineSpritesComeFromTheLookupAndDrawInLine) {
    // The image is 8 pixels wide, yet it is expected at the line height, so its own size plays no
    // part in the layout.
    auto coin = Sprite::Create(Solid({255, 200, 0, 255}, 8), 100.f);
    std::vector<std::string> asked;
    Text::SetSpriteLookup([&](std::string_view name) -> std::shared_ptr<Sprite> {
        asked.emplace_back(name);
        return name == "coin" ? coin : nullptr;
    });
    // A number stands for the sprite registered under it; one past the list is none.
    Text::SetIndexedSprites({"coin"});
    Text* text = AddText("x <sprite=0> <sprite name=\"gem\"> <sprite=1>", {300, 50});
    UiMesh mesh;
    text->PopulateMesh(mesh, 1);
    // Number 0 is turned into its name before the lookup is asked, gem is asked for and not found,
    // and number 1 never reaches the lookup.
    EXPECT_EQ(asked, (std::vector<std::string>{"coin", "gem"}));
    ASSERT_EQ(mesh.Batches().size(), 2u);  // the text, then the one sprite that exists
    EXPECT_EQ(mesh.Batches()[1].texture, coin->GetTexture().get());
    // The sprite sits right of the "x" and is a line high and square.
    const UiVertex* quad = mesh.Vertices().data() + mesh.Batches()[1].firstVertex;
    float w = quad[2].position.x - quad[0].position.x, h = quad[2].position.y - quad[0].position.y;
    EXPECT_NEAR(w, font->LineHeight(20), 1);
    EXPECT_NEAR(h, font->LineHeight(20), 1);
    EXPECT_GT(quad[0].position.x, mesh.Vertices()[0].position.x + 5);
}

// A suite of its own, so that only the frame test is repeated for each render path and the others
// run once.
class UiTextTestPixels : public testing_support::OnEveryPath<UiTextTest> {};
TW_ON_EVERY_RENDER_PATH(UiTextTestPixels);

TEST_P(UiTextTestPixels, TextShowsOnTheFrame) {
    Text* text = AddText("HHHH", {200, 60});
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetFontSize(40);
    PixelBuffer shot = Shot();
    int lit = 0;
    // Looks only at the 60 rows around row 100, where the centred text should be.
    for (int y = 70; y < 130; ++y)
        for (int x = 0; x < kSize; ++x) lit += shot.GetPixel(x, y).r > 200;
    EXPECT_GT(lit, 200);
}

}  // namespace
