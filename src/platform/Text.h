#pragma once
// Text: a label drawn with a TrueType font. It understands two tags: colour runs
// <color=#ffcc00>…</color> (also #rrggbbaa, nestable) and inline sprites
// <sprite name="coin">, whose names go through the registered sprite lookup, or
// <sprite=0>, the sprite registered under that number. The text is
// rendered into a texture at the size it has on screen (font size × canvas scale), and
// that texture is kept until the text, font, size, colour, alignment, overflow or the
// rectangle's size change; the colour's alpha alone only tints it. A rebuilt text draws into
// the pixels it has whenever the new block fits them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Graphic.h"

namespace engine {

struct PixelBuffer;
class Font;
class Sprite;
class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Wrap: words wrap at the width, lines may run past the bottom. Truncate: wrap and drop
// the lines that do not fit the height. Overflow: no wrapping at all.
enum class TextOverflow { Wrap, Truncate, Overflow };

// One piece of parsed rich text: characters of one colour, or an inline sprite. start and
// length index the source text (for a sprite: its name).
struct TextRun {
    enum class Kind { Characters, Sprite };
    Kind kind = Kind::Characters;
    size_t start = 0;
    size_t length = 0;
    Color color;
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;
    using SpriteLookup = std::function<std::shared_ptr<Sprite>(std::string_view name)>;
    static void SetSpriteLookup(SpriteLookup lookup);
    // The names <sprite=0>, <sprite=1> … stand for, in that order.
    static void SetIndexedSprites(std::vector<std::string> names);
    // Used by texts that have no font of their own.
    static void SetDefaultFont(std::shared_ptr<Font> font);

    // Splits text into runs (out is cleared). Unknown or broken tags stay as characters.
    static void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out);

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // 0 means the font's own point size.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    TextOverflow Overflow() const { return overflow_; }
    void SetOverflow(TextOverflow overflow);
    bool RichText() const { return richText_; }
    void SetRichText(bool value);
    void SetColor(Color color) override;

    // Size in local units of what the last build laid out.
    Vector2 RenderedSize() const { return renderedSize_; }
    // How many times the texture has been rebuilt (tests and diagnostics).
    int BuildCount() const { return buildCount_; }

    void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) override;

private:
    struct Piece;
    struct Line;
    struct BuildKey {
        float pixelsPerUnit = 0;
        Vector2 rectSize;
        constexpr bool operator==(const BuildKey&) const = default;
    };
    Font* ActiveFont() const;
    int PixelSize(float pixelsPerUnit) const;
    void Rebuild(const BuildKey& key);
    void SplitIntoPieces(Font& font, int px);
    void BreakLines(float maxWidth, float maxHeight, int lineHeight);
    void Paint(Font& font, int px, int lineHeight);
    PixelBuffer& Canvas(int width, int height);
    static constexpr int kWidthStep = 16;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    TextOverflow overflow_ = TextOverflow::Wrap;
    bool richText_ = true;

    bool dirty_ = true;
    BuildKey built_;
    std::shared_ptr<Texture> texture_;
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    Vector2 blockPixels_;  // texture size in pixels
    Vector2 renderedSize_;
    int buildCount_ = 0;
};

}  // namespace engine
