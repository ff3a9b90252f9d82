/*
 * Lays out a string, paints its words into a texture and emits that texture and the inline sprites
 * as quads. PopulateMesh drives it: if a setter marked the text dirty, or the scale or rectangle
 * size differs from the last build, Rebuild splits the text into pieces, breaks them into lines
 * and paints them. Setters only mark, so several changes cost one build. Pieces, lines and sprites
 * outlive the build because the sprite quads are emitted from them on every call. The sprite
 * lookup, the indexed names and the default font are shared by all texts.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace engine {

// A word, a run of spaces, a line break or an inline sprite, measured in pixels.
struct Text::Piece {
    enum class Kind { Word, Space, Break, Sprite };
    Kind kind = Kind::Word;
    size_t start = 0;
    size_t length = 0;
    Color color;
    int width = 0;
    int x = 0;  // within its line
    // Not owned: sprites_ holds the reference that keeps it alive until the next split.
    const Sprite* sprite = nullptr;
};

// A contiguous range of pieces_. The width leaves out trailing spaces, so they do not shift
// centred or right-aligned lines.
struct Text::Line {
    size_t first = 0;
    size_t count = 0;
    int width = 0;
};

namespace {

Text::SpriteLookup& Lookup() {
    static Text::SpriteLookup lookup;
    return lookup;
}
std::vector<std::string>& IndexedSprites() {
    static std::vector<std::string> names;
    return names;
}
std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    return font;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa", optionally quoted.
bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    float channels[4] = {1, 1, 1, 1};
    // Two digits make one channel: in "#ffcc00", cc is 12 * 16 + 12 = 204, which gives 0.8. With
    // six digits the loop ends after three channels and alpha stays 1.
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The registered name of sprite number `digits`, or "" when there is none.
std::string_view IndexedSprite(std::string_view digits) {
    const std::vector<std::string>& names = IndexedSprites();
    size_t index = 0;
    for (char c : digits) {
        index = index * 10 + static_cast<size_t>(c - '0');
        // Leaving as soon as the index is out of range also keeps a long row of digits from
        // overflowing it.
        if (index >= names.size()) return {};
    }
    return names[index];
}

// The name of <sprite name="coin"> or <sprite name=coin>, or the index of <sprite=0>, as
// offsets into the tag.
bool ParseSpriteName(std::string_view tag, size_t& start, size_t& length) {
    if (tag.starts_with("<sprite=")) {
        start = 8;
        // The tag still has its closing bracket, hence the 1: "<sprite=12>" has 11 characters, so
        // the length is 11 - 1 - 8 = 2. An empty number fails AllDigits.
        length = tag.size() - 1 - start;
        return AllDigits(tag.substr(start, length));
    }
    size_t at = tag.find("name=");
    if (at == std::string_view::npos) return false;
    start = at + 5;
    size_t end = tag.size();
    if (start < end && tag[start] == '"') {
        ++start;
        end = tag.find('"', start);
        if (end == std::string_view::npos) return false;
    } else {
        // An unquoted name ends at a space or the bracket: in "<sprite name=coin>" it starts at 13
        // and ends at 17.
        end = tag.find_first_of(" >", start);
        if (end == std::string_view::npos) end = tag.size();
    }
    length = end - start;
    return length > 0;
}

Color32 ToColor32(Color c) {
    // Clamping keeps the cast in range, and adding a half rounds to nearest: 0.5 becomes 128.
    auto b = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Both alignments rely on TextAnchor listing three columns per row, top row first. MiddleRight is
// 5: 5 % 3 = 2 gives 1 (right) and 5 / 3 = 1 gives 0.5 (middle). Reordering the enum would break
// them.
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) / 2.f; }
// 0 = top, 0.5 = middle, 1 = bottom.
float AlignDown(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) / 2.f; }

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::SetSpriteLookup(SpriteLookup lookup) { Lookup() = std::move(lookup); }
void Text::SetDefaultFont(std::shared_ptr<Font> font) { DefaultFont() = std::move(font); }
void Text::SetIndexedSprites(std::vector<std::string> names) { IndexedSprites() = std::move(names); }

// One pass over the text, where runStart marks the first character not yet in a run and each
// accepted tag closes the run before it. "a<color=#ff0000>b</color>" gives the run at 0 in the
// base colour and the run at 16 in red. Empty text gives no runs.
void Text::ParseRichText(std::string_view text, Color base, std::vector<TextRun>& out) {
    out.clear();
    constexpr int kMaxDepth = 8;
    Color stack[kMaxDepth + 1] = {base};
    int depth = 0;
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart) out.push_back({TextRun::Kind::Characters, runStart, end - runStart, stack[depth]});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        size_t close = rest.find('>');
        // Without another closing bracket no later tag can be complete, so the rest goes out as
        // characters.
        if (close == std::string_view::npos) break;
        std::string_view tag = rest.substr(0, close + 1);
        Color color;
        size_t nameStart = 0, nameLength = 0;
        if (tag.starts_with("<color=") && ParseColor(tag.substr(7, tag.size() - 8), color)) {
            flush(i);
            // At the depth limit a further colour replaces the innermost one, which keeps the
            // index inside the stack.
            depth = std::min(depth + 1, kMaxDepth);
            stack[depth] = color;
        } else if (tag == "</color>" && depth > 0) {
            flush(i);
            --depth;
        } else if (tag.starts_with("<sprite") && ParseSpriteName(tag, nameStart, nameLength)) {
            flush(i);
            // nameStart counts from the tag, so i is added to make it an offset into the text.
            out.push_back({TextRun::Kind::Sprite, i + nameStart, nameLength, stack[depth]});
        } else {
            // Stepping over the bracket alone, not the whole tag, lets a valid tag right behind it
            // be found, as in "<<color=#ff0000>".
            ++i;
            continue;
        }
        i += tag.size();
        runStart = i;
    }
    flush(text.size());
}

void Text::SetText(std::string_view text) {
    // Setting the same text again keeps the built texture, so callers may do it every frame.
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void Text::SetFontSize(int size) {
    size = std::max(size, 0);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    dirty_ = true;
}

void Text::SetOverflow(TextOverflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    dirty_ = true;
}

void Text::SetRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    dirty_ = true;
}

// Alpha is not painted into the texture but applied as the quads' tint, so a fade needs no
// rebuild. The old colour must be read before the base class stores the new one.
void Text::SetColor(Color color) {
    Color old = GetColor();
    if (old.r != color.r || old.g != color.g || old.b != color.b) dirty_ = true;
    Graphic::SetColor(color);
}

Font* Text::ActiveFont() const { return font_ ? font_.get() : DefaultFont().get(); }

int Text::PixelSize(float pixelsPerUnit) const {
    Font* font = ActiveFont();
    int size = fontSize_ > 0 ? fontSize_ : (font ? font->PointSize() : 0);
    // Font size 24 at scale 1.5 gives 36 pixels; the size never drops below 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

void Text::SplitIntoPieces(Font& font, int px) {
    pieces_.clear();
    sprites_.clear();
    // Opaque, because PopulateMesh applies the alpha later; otherwise it would count twice.
    Color opaque = GetColor().WithAlpha(1);
    if (richText_) ParseRichText(text_, opaque, runs_);
    else runs_.assign(1, {TextRun::Kind::Characters, 0, text_.size(), opaque});
    int lineHeight = font.LineHeight(px);
    for (const TextRun& run : runs_) {
        if (run.kind == TextRun::Kind::Sprite) {
            std::string_view name(text_.data() + run.start, run.length);
            // A name made of digits counts as an index in either tag form.
            std::string_view resolved = AllDigits(name) ? IndexedSprite(name) : name;
            std::shared_ptr<Sprite> sprite = Lookup() && !resolved.empty() ? Lookup()(resolved) : nullptr;
            // A region without height would divide by zero in the width below.
            if (!sprite || sprite->TextureRect().height <= 0) {
                Log::Warning("Text - no sprite named " + std::string(name));
                continue;
            }
            Piece p{Piece::Kind::Sprite, run.start, run.length, run.color, 0, 0, sprite.get()};
            // Sprites are as high as a line and keep their proportions: a 64 x 32 region in a line
            // of 20 becomes 40 wide.
            p.width = static_cast<int>(std::lround(lineHeight * sprite->TextureRect().width / sprite->TextureRect().height));
            pieces_.push_back(p);
            sprites_.push_back(std::move(sprite));
            continue;
        }
        size_t i = run.start, end = run.start + run.length;
        while (i < end) {
            char c = text_[i];
            Piece::Kind kind = c == '\n' ? Piece::Kind::Break : (c == ' ' ? Piece::Kind::Space : Piece::Kind::Word);
            // Takes in all following characters of the same kind. A line break stays a piece of
            // its own, so two in a row leave an empty line. Pieces also end with their run, so a
            // word that changes colour midway becomes two pieces and can wrap between them.
            size_t j = i + 1;
            if (kind != Piece::Kind::Break)
                while (j < end && text_[j] != '\n' && (text_[j] == ' ') == (kind == Piece::Kind::Space)) ++j;
            Piece p{kind, i, j - i, run.color, 0, 0, nullptr};
            if (kind != Piece::Kind::Break) p.width = font.MeasureWidth(std::string_view(text_).substr(i, j - i), px);
            pieces_.push_back(p);
            i = j;
        }
    }
}

void Text::BreakLines(float maxWidth, float maxHeight, int lineHeight) {
    lines_.clear();
    bool wrap = overflow_ != TextOverflow::Overflow && maxWidth > 0;
    Line line;
    int x = 0;
    bool wrapped = false;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        // A space never starts a new line, it just runs past the edge. A piece wider than the
        // rectangle stays whole on its own line, since an empty line does not wrap. With width
        // 100, a word of 60, a space of 10 and a word of 50 reach 120, so the second word wraps
        // and the first line is 60 wide.
        bool breakHere = p.kind == Piece::Kind::Break ||
                         (wrap && line.count > 0 && p.kind != Piece::Kind::Space && x + p.width > maxWidth);
        if (breakHere) {
            lines_.push_back(line);
            line = Line{i, 0, 0};
            x = 0;
            wrapped = p.kind != Piece::Kind::Break;
            if (!wrapped) {
                // The break itself belongs to neither line.
                line.first = i + 1;
                continue;
            }
        }
        if (p.kind == Piece::Kind::Space && line.count == 0 && wrapped) {
            ++line.first;  // a wrapped line does not start with the space it broke at
            continue;
        }
        p.x = x;
        x += p.width;
        ++line.count;
        if (p.kind != Piece::Kind::Space) line.width = x;
    }
    // The last line has no break after it. It is added even when empty, so a text ending in a line
    // break is one line higher.
    lines_.push_back(line);
    if (overflow_ == TextOverflow::Truncate && lineHeight > 0) {
        // Half a pixel of tolerance keeps a line that misses by rounding: a height of 59.8 with
        // lines of 20 fits 3, not 2. The lower limit of 0 guards the cast against negative
        // heights.
        size_t fit = static_cast<size_t>(std::max(0.f, std::floor((maxHeight + 0.5f) / static_cast<float>(lineHeight))));
        if (lines_.size() > fit) lines_.resize(fit);
    }
}

// The texture's own pixels, cleared, when the block fits in them: a text that changes every
// frame (a counter, a countdown) keeps one buffer. A larger block gets a new one, a little
// wider than it needs, so that one more digit does not need another.
PixelBuffer& Text::Canvas(int width, int height) {
    if (texture_ && texture_->Width() >= width && texture_->Height() >= height) {
        PixelBuffer& pixels = texture_->EditPixels();
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), 0);
        return pixels;
    }
    // Rounds the width up to a multiple of kWidthStep: 33 becomes 48, while 32 stays 32.
    PixelBuffer fresh((width + kWidthStep - 1) / kWidthStep * kWidthStep, height);
    if (texture_) texture_->SetPixels(std::move(fresh));
    else texture_ = Texture::Create(std::move(fresh));
    return texture_->EditPixels();
}

void Text::Paint(Font& font, int px, int lineHeight) {
    int width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    int height = static_cast<int>(lines_.size()) * lineHeight;
    // Stored before the early return, so PopulateMesh sees a zero width when there is nothing but
    // spaces.
    blockPixels_ = {static_cast<float>(width), static_cast<float>(height)};
    if (width <= 0 || height <= 0) return;
    PixelBuffer& pixels = Canvas(width, height);
    // Lines are aligned inside the block here; the block is placed in the rectangle later.
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& l = lines_[li];
        int lineX = static_cast<int>(std::lround((width - l.width) * AlignX(alignment_)));
        for (size_t k = l.first; k < l.first + l.count; ++k) {
            Piece& p = pieces_[k];
            // From here on x counts from the block's left edge, which the sprite quads rely on.
            p.x += lineX;
            // Sprites leave a gap here and get quads of their own in PopulateMesh.
            if (p.kind == Piece::Kind::Word)
                font.Draw(pixels, p.x, static_cast<int>(li) * lineHeight, std::string_view(text_).substr(p.start, p.length),
                          ToColor32(p.color), px);
        }
    }
}

void Text::Rebuild(const BuildKey& key) {
    // The state is recorded before the early return, so a text that is empty or has no font is not
    // rebuilt on every call.
    dirty_ = false;
    built_ = key;
    ++buildCount_;
    // A zero block makes PopulateMesh emit nothing, even though the lines and texture of an
    // earlier build may still be there.
    blockPixels_ = {};
    Font* font = ActiveFont();
    if (!font || text_.empty()) return;
    int px = PixelSize(key.pixelsPerUnit);
    int lineHeight = font->LineHeight(px);
    SplitIntoPieces(*font, px);
    // The rectangle is in local units, while pieces and lines are measured in pixels.
    BreakLines(key.rectSize.x * key.pixelsPerUnit, key.rectSize.y * key.pixelsPerUnit, lineHeight);
    Paint(*font, px, lineHeight);
}

void Text::PopulateMesh(UiMesh& mesh, float pixelsPerUnit) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt || pixelsPerUnit <= 0) return;
    Rect r = rt->GetRect();
    BuildKey key{pixelsPerUnit, {r.width, r.height}};
    if (dirty_ || !(key == built_)) Rebuild(key);
    renderedSize_ = blockPixels_ / pixelsPerUnit;
    if (blockPixels_.x <= 0 || !texture_) return;
    Vector2 size = renderedSize_;
    // Snapped to whole pixels of the local space, so glyph edges land on pixel edges.
    auto snap = [&](float v) { return std::round(v * pixelsPerUnit) / pixelsPerUnit; };
    float x = snap(r.x + (r.width - size.x) * AlignX(alignment_));
    // Local y points up and this is the block's lower edge, hence 1 minus the downward alignment.
    // A block of 40 in a rectangle of 100 starts at 60 for the top, 30 for the middle and 0 for
    // the bottom.
    float y = snap(r.y + (r.height - size.y) * (1 - AlignDown(alignment_)));
    // White, because the text colours are already in the texture; inline sprites thus keep their
    // own colours and only fade along.
    Color tint = Color::White().WithAlpha(Alpha());
    // The block may fill only the top-left part of the texture.
    float u = blockPixels_.x / static_cast<float>(texture_->Width()), v = blockPixels_.y / static_cast<float>(texture_->Height());
    mesh.BeginBatch(texture_.get());
    mesh.AddQuad({{x, y}, tint, {0, v}}, {{x, y + size.y}, tint, {0, 0}}, {{x + size.x, y + size.y}, tint, {u, 0}},
                 {{x + size.x, y}, tint, {u, v}});
    Font* font = ActiveFont();
    int lineHeight = font ? font->LineHeight(PixelSize(pixelsPerUnit)) : 0;
    for (size_t li = 0; li < lines_.size(); ++li) {
        for (size_t k = lines_[li].first; k < lines_[li].first + lines_[li].count; ++k) {
            const Piece& p = pieces_[k];
            if (p.kind != Piece::Kind::Sprite || !p.sprite->GetTexture()) continue;
            const Texture* tex = p.sprite->GetTexture().get();
            Rect region = p.sprite->TextureRect();
            float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
            float u0 = region.x / tw, u1 = (region.x + region.width) / tw;
            // The region counts from the texture's lower left but v runs down from the top. A
            // region at y 0, 32 high in a texture of 128, spans v from 0.75 to 1.
            float vTop = 1 - (region.y + region.height) / th, vBottom = 1 - region.y / th;
            float left = x + static_cast<float>(p.x) / pixelsPerUnit;
            float top = y + size.y - static_cast<float>(li * lineHeight) / pixelsPerUnit;
            float w = static_cast<float>(p.width) / pixelsPerUnit, h = static_cast<float>(lineHeight) / pixelsPerUnit;
            mesh.BeginBatch(tex);
            mesh.AddQuad({{left, top - h}, tint, {u0, vBottom}}, {{left, top}, tint, {u0, vTop}},
                         {{left + w, top}, tint, {u1, vTop}}, {{left + w, top - h}, tint, {u1, vBottom}});
        }
    }
}

}  // namespace engine
