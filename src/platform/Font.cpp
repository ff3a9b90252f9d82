#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {

// The face's bytes stay in memory so any later size opens without touching the disk.
struct Font::Impl {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int, TTF_Font*>> sized;
    std::string scratch;  // a zero-terminated copy of the text being measured or drawn

    ~Impl() {
        for (auto& [size, font] : sized) TTF_CloseFont(font);
    }
    TTF_Font* At(int pixelSize) {
        pixelSize = std::clamp(pixelSize, 1, 1024);
        for (auto& [size, font] : sized)
            if (size == pixelSize) return font;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!font) {
            Log::Error(std::string("Font - cannot open size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        sized.emplace_back(pixelSize, font);
        return font;
    }
    const char* Terminated(std::string_view text) {
        scratch.assign(text);
        return scratch.c_str();
    }
    // The face at that size if every glyph of text has a sensible size there. A broken
    // face can claim glyphs tens of thousands of pixels tall, and SDL_ttf renders a glyph
    // whole before it clips it: a few letters then ask for gigabytes.
    TTF_Font* ForText(std::string_view text, int pixelSize);
};

namespace {
bool InitTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("Font - SDL_ttf failed to start: ") + TTF_GetError());
    return false;
}

// Straight-alpha "over": what a glyph's edge adds onto pixels already drawn.
void BlendOver(uint8_t* dst, Color32 src) {
    float sa = src.a / 255.f, da = dst[3] / 255.f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::clamp((s * sa + d * da * (1 - sa)) / oa, 0.f, 255.f) + 0.5f);
    };
    dst[0] = mix(src.r, dst[0]);
    dst[1] = mix(src.g, dst[1]);
    dst[2] = mix(src.b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::min(255.f, oa * 255.f + 0.5f));
}

// Glyphs may reach this many times the pixel size (swashes, stacked accents) and no more.
constexpr int kMaxGlyphScale = 8;

// The next code point of UTF-8 text; a broken sequence reads as one U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    uint32_t cp = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (at >= text.size() || (byte(at) & 0xc0) != 0x80) return 0xfffd;
        cp = cp << 6 | (byte(at++) & 0x3f);
    }
    return cp;
}

}  // namespace

TTF_Font* Font::Impl::ForText(std::string_view text, int pixelSize) {
    TTF_Font* f = At(pixelSize);
    if (!f) return nullptr;
    int limit = kMaxGlyphScale * std::clamp(pixelSize, 1, 1024);
    if (TTF_FontHeight(f) > limit) return nullptr;
    for (size_t at = 0; at < text.size();) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, NextCodePoint(text, at), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        if (maxx - minx > limit || maxy - miny > limit || std::abs(advance) > limit) return nullptr;
    }
    return f;
}

Font::Font(std::string name, int pointSize, std::unique_ptr<Impl> impl)
    : name_(std::move(name)), pointSize_(pointSize), impl_(std::move(impl)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& file, int pointSize) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        Log::Error("Font - cannot read " + file);
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(rw);
    return LoadBytes(std::move(bytes), file.substr(file.find_last_of('/') + 1), pointSize);
}

std::shared_ptr<Font> Font::LoadBytes(std::vector<uint8_t> bytes, std::string name, int pointSize) {
    if (!InitTtf()) return nullptr;
    // SDL reads memory through an int length.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) bytes.clear();
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    std::shared_ptr<Font> font(new Font(name, std::max(pointSize, 1), std::move(impl)));
    if (font->impl_->bytes.empty() || !font->impl_->At(font->pointSize_)) {
        Log::Error("Font - not a usable font: " + name);
        return nullptr;
    }
    return font;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = impl_->At(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* f = impl_->At(pixelSize);
    return f ? TTF_FontAscent(f) : 0;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize) {
    TTF_Font* f = impl_->ForText(utf8, pixelSize);
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, impl_->Terminated(utf8), &w, &h) != 0) return 0;
    return w;
}

void Font::Draw(PixelBuffer& target, int x, int y, std::string_view utf8, Color32 color, int pixelSize) {
    TTF_Font* f = impl_->ForText(utf8, pixelSize);
    if (!f || utf8.empty() || target.Empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, impl_->Terminated(utf8), SDL_Color{color.r, color.g, color.b, 255});
    if (!glyphs) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= target.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            const uint8_t* p = src + col * 4;
            if (tx < 0 || tx >= target.width || p[3] == 0) continue;
            Color32 c{color.r, color.g, color.b, static_cast<uint8_t>(p[3] * color.a / 255)};
            BlendOver(&target.rgba[(static_cast<size_t>(ty) * target.width + tx) * 4], c);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// Cached weakly, by path and size, like the other assets.
std::shared_ptr<Font> Resources::LoadFont(std::string_view path, int pointSize) {
    static std::unordered_map<std::string, std::weak_ptr<Font>> cache;
    std::string key = std::string(path) + "@" + std::to_string(pointSize);
    if (auto cached = cache[key].lock()) return cached;
    std::string file = FilePath(path, ".ttf");
    auto font = file.empty() ? nullptr : Font::LoadFile(file, pointSize);
    if (!font) {
        Log::Warning("Resources - no font at " + std::string(path));
        cache.erase(key);
        return nullptr;
    }
    cache[key] = font;
    return font;
}

}  // namespace engine
