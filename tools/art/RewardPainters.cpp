// The reward screens' art: the notification badge, the daily reward tiles, the chest
// opening, heaps of coins and hints.
// The heaps are made of the coin and hint icons themselves, so they always match them.
#include <cmath>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

constexpr Color kWood = Color::Hex(0xC07A3E);
constexpr Color kWoodDark = Color::Hex(0x8E5228);

nlohmann::json Border(int left, int bottom, int right, int top) { return {{"border", {left, bottom, right, top}}}; }

PathFn RoundBox(double x, double y, double w, double h, double r) {
    // Captures by value, because the returned function outlives these parameters.
    return [=](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
}

// Paints another sprite of this set into the 100 × 100 box at (x, y), size s.
void Stamp(cairo_t* cr, Painter painter, double x, double y, double s, double angle = 0) {
    // Always renders at 256 by 256 and scales afterwards, so the stamped icon keeps its
    // proportions at any s.
    SpriteRequest request{"", 256, 256, palette::Orange};
    SpriteArt art = painter(request);
    cairo_save(cr);
    // Moves the origin to the middle of the box, and the -128 offset below puts the icon's middle
    // there, so the angle turns it in place.
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s / 256.0, s / 256.0);
    cairo_set_source_surface(cr, art.canvas.Surface(), -128, -128);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

SpriteArt BadgeDot(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const PathFn disc = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 50, 48, 40, 0, 2 * M_PI);
    };
    DropShadow(cr, Filled(disc));
    Shaded(cr, disc, palette::Coral, 100);
    palette::White.Set(cr);
    cairo_set_line_width(cr, 6);
    // The 6-wide line covers radii 33 to 39, leaving a thin coral rim on the disc of radius 40.
    cairo_arc(cr, 50, 48, 36, 0, 2 * M_PI);
    cairo_stroke(cr);
    // An exclamation mark: a thick line with a dot below it. Unlike disc, this function strokes
    // and fills its own paths.
    Glyph(cr, [](cairo_t* c) {
        RoundPen(c, 13);
        cairo_move_to(c, 50, 26);
        cairo_line_to(c, 50, 52);
        cairo_stroke(c);
        cairo_arc(c, 50, 69, 7, 0, 2 * M_PI);
        cairo_fill(c);
    });
    return art;
}

// A day of the daily reward; the colour says its state (cream to come, gold today,
// stone taken).
SpriteArt RewardTile(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_t* cr = art.canvas.Cr();
    // These are real pixels rather than units of a 100-wide box, so corners and lip keep their
    // size whatever size is requested.
    const int pad = 10, lip = 6, radius = 26, w = r.width, h = r.height;
    // Leaves room for the padding and the lip. At a height of 128 the face covers 10 to 112 and
    // the base 16 to 118, so 6 pixels of the darker base show below.
    const double faceH = h - 2 * pad - lip;
    const PathFn base = RoundBox(pad, pad + lip, w - 2 * pad, faceH, radius);
    const PathFn face = RoundBox(pad, pad, w - 2 * pad, faceH, radius);
    SoftShadow(cr, Filled(base), 7, 0, 3, palette::Shadow.Alpha(0.4));
    FillPath(cr, base, r.color.Darker(0.2));
    Shaded(cr, face, r.color, 50, false);
    InnerShadow(cr, face, 5, 3, palette::White.Alpha(0.5));
    // Each side reaches past the padding and the rounded corner, 36 pixels, and the bottom adds
    // the lip for 42.
    art.meta = Border(pad + radius, pad + lip + radius, pad + radius, pad + radius);
    return art;
}

// Paints from back to front: glow, box, bands, the bright gap, the lid, then the seam and the
// lock.
SpriteArt ChestOpening(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Light escapes under the lifted lid before the chest bursts open.
    RadialGlow(cr, 50, 46, 40, palette::Gold.Lighter(0.6).Alpha(0.85), palette::Gold.Alpha(0));
    ShadedShape(cr, RoundBox(12, 46, 76, 42, 8), kWood, false);
    for (double x : {24.0, 68.0}) ShadedShape(cr, RoundBox(x, 46, 8, 42, 2), palette::Gold, false);
    FillPath(cr, RoundBox(14, 41, 72, 8, 3), palette::Gold.Lighter(0.5));
    cairo_save(cr);
    cairo_translate(cr, 12, 38);
    // Turns the lid about 9 degrees around its left end, which lifts the right end by some 12
    // units.
    cairo_rotate(cr, -0.16);
    ShadedShape(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -2, 4);
        cairo_line_to(c, -2, -8);
        cairo_curve_to(c, -2, -22, 10, -26, 38, -26);
        cairo_curve_to(c, 66, -26, 78, -22, 78, -8);
        cairo_line_to(c, 78, 4);
        cairo_close_path(c);
    }, kWood.Lighter(0.1));
    // Still in the lid's own coordinates, so the bands tilt with it and roughly line up with those
    // on the box.
    for (double x : {11.0, 57.0}) ShadedShape(cr, RoundBox(x, -25, 8, 29, 2), palette::Gold, false);
    cairo_restore(cr);
    kWoodDark.Alpha(0.35).Set(cr);
    cairo_rectangle(cr, 14, 64, 72, 2.5);
    cairo_fill(cr);
    ShadedShape(cr, RoundBox(41, 50, 18, 14, 5), palette::Gold);
    return art;
}

SpriteArt RewardCoins(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    RadialGlow(cr, 50, 52, 46, palette::Gold.Lighter(0.5).Alpha(0.6), palette::Gold.Alpha(0));
    // Bottom coins come first, so the higher ones overlap them and the heap seems to stack up. The
    // last value of each is its tilt in radians.
    const struct { double x, y, s, a; } coins[] = {
        {8, 44, 46, -0.3}, {46, 46, 46, 0.25}, {26, 38, 50, 0.05}, {18, 14, 42, -0.2}, {44, 16, 40, 0.35}, {30, 0, 40, 0.1},
    };
    for (const auto& c : coins) Stamp(cr, Coin, c.x, c.y, c.s, c.a);
    return art;
}

SpriteArt RewardHints(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    RadialGlow(cr, 50, 50, 46, palette::Lilac.Lighter(0.5).Alpha(0.6), palette::Lilac.Alpha(0));
    // The two side icons lean outwards and go first; the larger upright one then covers where they
    // meet.
    Stamp(cr, Hint, 4, 22, 56, -0.35);
    Stamp(cr, Hint, 40, 22, 56, 0.35);
    Stamp(cr, Hint, 20, 6, 62, 0);
    return art;
}

}  // namespace tools::painters
