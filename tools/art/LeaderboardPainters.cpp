// The leaderboard's art: the medals of ranks 1 to 3, the frame that rounds every avatar
// off against the row (and the coloured rings of the top three), and the flags: simple
// pictures made from the country code, the same code always giving the same flag, with
// the code written across, so no made-up flag passes for another country's.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

constexpr Color kSilver = Color::Hex(0xC9CFD8);
constexpr Color kCopper = Color::Hex(0xD9874A);
constexpr Color kRibbonLeft = palette::Coral;
constexpr Color kRibbonRight = palette::Sky;
// The avatar's circle in the 100 × 100 box, and the ring drawn on its edge.
constexpr double kAvatarRadius = 42;
constexpr double kRingWidth = 7;

PathFn Disc(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    };
}

SpriteArt Medal(const SpriteRequest& r, const Color& metal) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Two ribbon tails behind the disc.
    const PathFn left = [](cairo_t* c) { RoundedPolygon(c, {{22, 4}, {44, 4}, {58, 50}, {38, 58}}, 3); };
    const PathFn right = [](cairo_t* c) { RoundedPolygon(c, {{56, 4}, {78, 4}, {62, 58}, {42, 50}}, 3); };
    DropShadow(cr, Filled(left), 0.7);
    Shaded(cr, left, kRibbonLeft, 100, false);
    DropShadow(cr, Filled(right), 0.7);
    Shaded(cr, right, kRibbonRight, 100, false);
    const PathFn disc = Disc(50, 62, 32);
    ShadedShape(cr, disc, metal);
    Shaded(cr, Disc(50, 62, 23), metal.Darker(0.12), 100, false);
    Shaded(cr, [](cairo_t* c) { RoundedPolygon(c, StarPoints(50, 63, 15, 7, 5), 1.5); }, metal.Lighter(0.45), 100, false);
    return art;
}

// Paper everywhere but the avatar's circle: laid over a square picture it leaves a round one.
void Corners(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 100, 100);
    Disc(50, 50, kAvatarRadius)(cr);
    palette::Paper.Set(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

SpriteArt AvatarRing(const SpriteRequest& r, const Color& metal) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    Corners(cr);
    const PathFn ring = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 50, 50, kAvatarRadius + kRingWidth / 2, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 50, 50, kAvatarRadius - kRingWidth / 2, 2 * M_PI, 0);
    };
    ShadedShape(cr, ring, metal, false);
    return art;
}

// A small deterministic hash of the code, so each code keeps its flag.
uint32_t CodeHash(const std::string& code) {
    uint32_t h = 2166136261u;
    for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr Color kFlagColors[] = {
    Color::Hex(0xD8453B), Color::Hex(0xFFFFFF), Color::Hex(0x2F5FA8), Color::Hex(0x3E9A57),
    Color::Hex(0xF4C542), Color::Hex(0x2B2B2B), Color::Hex(0xF08A2E), Color::Hex(0x6BB8E8),
};

// The flag's field: clipped to its rounded shape, with a soft shadow, a gloss and a rim.
template <class Paint>
SpriteArt FlagCanvas(const SpriteRequest& r, Paint paint) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_t* cr = art.canvas.Cr();
    const double pad = 4, w = r.width - 2 * pad, h = r.height - 2 * pad - 2, radius = r.height * 0.12;
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w, h, radius); };
    SoftShadow(cr, Filled(shape), 3, 0, 2, palette::Shadow.Alpha(0.4));
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_translate(cr, pad, pad);
    paint(cr, w, h);
    cairo_restore(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, pad, 0, pad + h);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(gloss, 0.5, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 0, 0, 0, 0.08);
    cairo_new_path(cr);
    shape(cr);
    cairo_set_source(cr, gloss);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gloss);
    palette::Cocoa.Alpha(0.35).Set(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return art;
}

// Capital letters as strokes on a 4 × 6 grid (x right, y down), so the flags need no font.
// Each letter is polylines; a point of -1 ends one and starts the next.
struct Stroke {
    signed char x, y;
};
constexpr Stroke kEnd{-1, -1};
const std::vector<Stroke>& LetterStrokes(char c) {
    static const std::vector<Stroke> kLetters[26] = {
        {{0, 6}, {2, 0}, {4, 6}, kEnd, {1, 4}, {3, 4}},                                    // A
        {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {3, 3}, {0, 3}, kEnd, {3, 3}, {4, 5}, {3, 6}, {0, 6}},  // B
        {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}},                  // C
        {{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {0, 0}},                          // D
        {{4, 0}, {0, 0}, {0, 6}, {4, 6}, kEnd, {0, 3}, {3, 3}},                            // E
        {{4, 0}, {0, 0}, {0, 6}, kEnd, {0, 3}, {3, 3}},                                    // F
        {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}},  // G
        {{0, 0}, {0, 6}, kEnd, {4, 0}, {4, 6}, kEnd, {0, 3}, {4, 3}},                      // H
        {{1, 0}, {3, 0}, kEnd, {2, 0}, {2, 6}, kEnd, {1, 6}, {3, 6}},                      // I
        {{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},                                          // J
        {{0, 0}, {0, 6}, kEnd, {4, 0}, {0, 4}, kEnd, {1, 3}, {4, 6}},                      // K
        {{0, 0}, {0, 6}, {4, 6}},                                                          // L
        {{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}},                                          // M
        {{0, 6}, {0, 0}, {4, 6}, {4, 0}},                                                  // N
        {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},          // O
        {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}},                          // P
        {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, kEnd, {2, 4}, {4, 6}},  // Q
        {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, kEnd, {2, 3}, {4, 6}},    // R
        {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},  // S
        {{0, 0}, {4, 0}, kEnd, {2, 0}, {2, 6}},                                            // T
        {{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}},                                  // U
        {{0, 0}, {2, 6}, {4, 0}},                                                          // V
        {{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}},                                          // W
        {{0, 0}, {4, 6}, kEnd, {4, 0}, {0, 6}},                                            // X
        {{0, 0}, {2, 3}, {4, 0}, kEnd, {2, 3}, {2, 6}},                                    // Y
        {{0, 0}, {4, 0}, {0, 6}, {4, 6}},                                                  // Z
    };
    return kLetters[(c >= 'A' && c <= 'Z') ? c - 'A' : 0];
}

// The code in white strokes with a dark edge, across the middle of the field.
void Letters(cairo_t* cr, const std::string& code, double w, double h) {
    const double unit = h * 0.09, pen = h * 0.11, gap = unit * 2.2;
    const double width = static_cast<double>(code.size()) * 4 * unit + gap * static_cast<double>(code.size() - 1);
    const double left = (w - width) / 2, top = (h - 6 * unit) / 2;
    cairo_new_path(cr);
    for (size_t i = 0; i < code.size(); ++i) {
        bool open = false;
        for (Stroke s : LetterStrokes(code[i])) {
            if (s.x < 0) {
                open = false;
                continue;
            }
            double x = left + static_cast<double>(i) * (4 * unit + gap) + s.x * unit, y = top + s.y * unit;
            if (open) cairo_line_to(cr, x, y);
            else cairo_move_to(cr, x, y);
            open = true;
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    palette::Cocoa.Alpha(0.85).Set(cr);
    cairo_set_line_width(cr, pen * 2.2);
    cairo_stroke_preserve(cr);
    palette::White.Set(cr);
    cairo_set_line_width(cr, pen);
    cairo_stroke(cr);
}

void Band(cairo_t* cr, const Color& color, double x, double y, double w, double h) {
    color.Set(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

}  // namespace

SpriteArt MedalGold(const SpriteRequest& r) { return Medal(r, palette::Gold); }
SpriteArt MedalSilver(const SpriteRequest& r) { return Medal(r, kSilver); }
SpriteArt MedalCopper(const SpriteRequest& r) { return Medal(r, kCopper); }

SpriteArt AvatarFrame(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    Corners(art.canvas.Cr());
    return art;
}

SpriteArt AvatarRingGold(const SpriteRequest& r) { return AvatarRing(r, palette::Gold); }
SpriteArt AvatarRingSilver(const SpriteRequest& r) { return AvatarRing(r, kSilver); }
SpriteArt AvatarRingCopper(const SpriteRequest& r) { return AvatarRing(r, kCopper); }

// Three or two bands across or down, a cross, or a disc on a field: the colours and the
// pattern come from the code, neighbouring bands never share a colour.
SpriteArt Flag(const SpriteRequest& r) {
    const uint32_t h = CodeHash(r.code);
    constexpr uint32_t n = std::size(kFlagColors);
    const uint32_t ia = h % n;
    const uint32_t ib = (ia + 1 + (h / n) % (n - 1)) % n;
    uint32_t ic = (ib + 1 + (h / (n * n)) % (n - 1)) % n;
    while (ic == ia || ic == ib) ic = (ic + 1) % n;
    const Color &a = kFlagColors[ia], &b = kFlagColors[ib], &third = kFlagColors[ic];
    return FlagCanvas(r, [&](cairo_t* cr, double w, double hh) {
        switch ((h >> 24) % 6) {
            case 0:  // three bands across
                Band(cr, a, 0, 0, w, hh / 3 + 1);
                Band(cr, b, 0, hh / 3, w, hh / 3 + 1);
                Band(cr, third, 0, 2 * hh / 3, w, hh / 3);
                break;
            case 1:  // three bands down
                Band(cr, a, 0, 0, w / 3 + 1, hh);
                Band(cr, b, w / 3, 0, w / 3 + 1, hh);
                Band(cr, third, 2 * w / 3, 0, w / 3, hh);
                break;
            case 2:  // two bands across
                Band(cr, a, 0, 0, w, hh / 2 + 1);
                Band(cr, b, 0, hh / 2, w, hh / 2);
                break;
            case 3:  // a cross set towards the hoist
                Band(cr, a, 0, 0, w, hh);
                Band(cr, b, w * 0.3, 0, hh * 0.22, hh);
                Band(cr, b, 0, hh * 0.39, w, hh * 0.22);
                break;
            case 4:  // a disc on a field
                Band(cr, a, 0, 0, w, hh);
                b.Set(cr);
                cairo_arc(cr, w / 2, hh / 2, hh * 0.28, 0, 2 * M_PI);
                cairo_fill(cr);
                break;
            default:  // a band down the hoist, two across the fly
                Band(cr, a, 0, 0, w, hh / 2 + 1);
                Band(cr, b, 0, hh / 2, w, hh / 2);
                Band(cr, third, 0, 0, w * 0.3, hh);
                break;
        }
        Letters(cr, r.code, w, hh);
    });
}

// No country known: a small globe in sky and white.
SpriteArt FlagDefault(const SpriteRequest& r) {
    return FlagCanvas(r, [](cairo_t* cr, double w, double h) {
        Band(cr, palette::Stone.Lighter(0.3), 0, 0, w, h);
        const double cx = w / 2, cy = h / 2, radius = h * 0.34;
        palette::Sky.Set(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_fill(cr);
        palette::White.Alpha(0.85).Set(cr);
        cairo_set_line_width(cr, h * 0.05);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - radius, cy);
        cairo_line_to(cr, cx + radius, cy);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 0.45, 1);
        cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    });
}

}  // namespace tools::painters
