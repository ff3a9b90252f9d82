// Coloured icons: currencies, lock, piggy bank, chest, the tutorial finger, badge, ring, the
// reward needle, the desktop icon.
#include <cmath>
#include <iterator>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

constexpr Color kCoinGold = Color::Hex(0xFFC83A);
constexpr Color kStarYellow = Color::Hex(0xFFD84A);
constexpr Color kBulb = Color::Hex(0xFFE58A);
constexpr Color kWood = Color::Hex(0xC07A3E);
constexpr Color kWoodDark = Color::Hex(0x8E5228);
constexpr Color kMetal = Color::Hex(0xA9A3A6);

// Circle, Rect and Poly wrap a shape as a reusable path. They capture their numbers by value, so
// the result can be stored and run several times, for a shadow and then for the fill.
PathFn Circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    };
}

PathFn Rect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) { RoundedRect(cr, x, y, w, h, r); };
}

PathFn Poly(std::vector<Point> pts, double r) {
    return [pts = std::move(pts), r](cairo_t* cr) { RoundedPolygon(cr, pts, r); };
}

// A disc with a flared slot below it, all scaled by s around the disc's centre. At s = 1 the disc
// has radius 5 and the slot reaches 11 below the centre. The current path must be empty on entry.
void Keyhole(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    c.Set(cr);
    cairo_arc(cr, cx, cy, 5 * s, 0, 2 * M_PI);
    cairo_fill(cr);
    RoundedPolygon(cr, {{cx - 2.2 * s, cy + 2 * s}, {cx + 2.2 * s, cy + 2 * s}, {cx + 3.5 * s, cy + 11 * s}, {cx - 3.5 * s, cy + 11 * s}}, 1.2 * s);
    cairo_fill(cr);
}

// The box shared by the closed and open chests, from y 46 to 88. The bands go on after the wood
// and the dark seam after the bands, so the seam crosses both.
void ChestBody(cairo_t* cr) {
    ShadedShape(cr, Rect(12, 46, 76, 42, 8), kWood, false);
    for (double x : {24.0, 68.0}) ShadedShape(cr, Rect(x, 46, 8, 42, 2), palette::Gold, false);
    kWoodDark.Alpha(0.35).Set(cr);
    cairo_rectangle(cr, 14, 64, 72, 2.5);
    cairo_fill(cr);
}

// The closed lid, from y 16 down to the body's top at 50.
void ChestLid(cairo_t* cr) {
    // The outline ends at y 50 while the body starts at 46, so a closed chest has to draw the lid
    // after the body for it to overlap the rim.
    ShadedShape(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 10, 50);
        cairo_line_to(c, 10, 36);
        cairo_curve_to(c, 10, 20, 22, 16, 50, 16);
        cairo_curve_to(c, 78, 16, 90, 20, 90, 36);
        cairo_line_to(c, 90, 50);
        cairo_close_path(c);
    }, kWood.Lighter(0.1));
    for (double x : {23.0, 69.0}) ShadedShape(cr, Rect(x, 17, 8, 33, 2), palette::Gold, false);
}

// The open chest without its lid: the coins inside, the body and its lock plate.
void OpenChestBody(cairo_t* cr) {
    // The order makes the depth: dark interior, coins, then the body, whose front hides the lower
    // part of the coins.
    FillPath(cr, Rect(14, 38, 72, 16, 6), kWoodDark.Darker(0.2));
    for (int i = 0; i < 7; ++i) {
        // The sine heaps the coins up towards the middle: the first sits at y 40.5, the fourth at
        // 37 and the last at 41.3. With radius 7.5 they all show above the body's edge at 46.
        const double x = 22 + i * 9.5, y = 42 - 5 * std::sin(i * 0.45 + 0.3);
        ShadedShape(cr, Circle(x, y, 7.5), kCoinGold, false);
    }
    ChestBody(cr);
    ShadedShape(cr, Rect(41, 44, 18, 14, 5), palette::Gold);
}

}  // namespace

SpriteArt Coin(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    ShadedShape(cr, Circle(50, 47, 40), kCoinGold);
    palette::GoldDark.Alpha(0.8).Set(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_arc(cr, 50, 47, 30, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The game's own mark: a hexagon, raised.
    const auto hex = Hexagon(50, 47, 30);
    // The dark hexagon stays in place and the light one is drawn 1.5 higher, so a thin dark edge
    // remains below and the mark looks raised.
    FillPath(cr, Poly(hex, 3), palette::GoldDark.Alpha(0.9));
    cairo_save(cr);
    cairo_translate(cr, 0, -1.5);
    FillPath(cr, Poly(hex, 3), kCoinGold.Lighter(0.35));
    cairo_restore(cr);
    return art;
}

SpriteArt Star(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    // The centre is at 53 rather than 50 because a five-pointed star reaches further up than down:
    // 45 above its centre but only 45 × cos 36° = 36.4 below, so it spans about 8 to 89.
    ShadedShape(art.canvas.Cr(), Poly(StarPoints(50, 53, 45, 22, 5), 6), kStarYellow);
    return art;
}

SpriteArt StarEmpty(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // The same numbers as in Star, so a filled star covers an empty one exactly. Change both
    // together.
    const auto star = Poly(StarPoints(50, 53, 45, 22, 5), 6);
    FillPath(cr, star, palette::Cocoa.Alpha(0.25));
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    // Laid over the first fill, the smaller star deepens the middle: 0.25 + 0.18 × 0.75 gives an
    // alpha of about 0.39. The shift of 2 downwards makes the upper rim look wider.
    FillPath(cr, Poly(StarPoints(50, 53, 36, 17, 5), 4), palette::Cocoa.Alpha(0.18));
    cairo_restore(cr);
    return art;
}

SpriteArt Hint(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Rays first, so the bulb sits on them.
    palette::Gold.Alpha(0.9).Set(cr);
    RoundPen(cr, 5);
    for (int i = 0; i < 5; ++i) {
        // Five rays in steps of 45 degrees, from due left over the top to due right, around the
        // same centre as the bulb's glass.
        const double a = M_PI * (1.0 + 0.25 * i);
        cairo_move_to(cr, 50 + 38 * std::cos(a), 40 + 38 * std::sin(a));
        cairo_line_to(cr, 50 + 46 * std::cos(a), 40 + 46 * std::sin(a));
        cairo_stroke(cr);
    }
    const PathFn glass = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // Runs over the top from about 140 to 400 degrees. The angles are symmetric about the
        // vertical, and the opening at the bottom is closed by the tapering neck down to y 72.
        cairo_arc(c, 50, 40, 27, M_PI * 0.78, M_PI * 2.22);
        cairo_line_to(c, 61, 72);
        cairo_line_to(c, 39, 72);
        cairo_close_path(c);
    };
    ShadedShape(cr, glass, kBulb);
    RadialGlow(cr, 50, 42, 18, palette::White.Alpha(0.6), palette::White.Alpha(0));
    // Starts at y 70, above the end of the glass at 72, so the cap covers the joint.
    ShadedShape(cr, Rect(37, 70, 26, 18, 5), kMetal, false);
    palette::Cocoa.Alpha(0.3).Set(cr);
    for (double y : {76.0, 81.5}) {
        cairo_rectangle(cr, 38, y, 24, 1.8);
        cairo_fill(cr);
    }
    return art;
}

SpriteArt Lock(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Sets no colour of its own, so the same painter serves the shadow and the metal, which takes
    // the colour set just before the call.
    const PaintFn shackle = [](cairo_t* c) {
        RoundPen(c, 11);
        cairo_new_path(c);
        cairo_move_to(c, 32, 50);
        cairo_line_to(c, 32, 36);
        // The legs at x 32 and 68 meet the ends of this half circle, 18 either side of 50.
        cairo_arc(c, 50, 36, 18, M_PI, 2 * M_PI);
        cairo_line_to(c, 68, 50);
        cairo_stroke(c);
    };
    DropShadow(cr, shackle);
    kMetal.Darker(0.1).Set(cr);
    shackle(cr);
    cairo_save(cr);
    RoundPen(cr, 3);
    palette::White.Alpha(0.5).Set(cr);
    cairo_arc(cr, 50, 36, 18, M_PI * 1.15, M_PI * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the shackle so that its top edge at y 44 hides the ends of the legs at 50.
    ShadedShape(cr, Rect(20, 44, 60, 46, 12), palette::Gold);
    Keyhole(cr, 50, 62, 1, palette::Cocoa.Alpha(0.85));
    return art;
}

SpriteArt PiggyBank(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const Color pink = palette::Pink;
    // Legs and the left ear come before the body, which hides where they join it; the right ear is
    // drawn over the body.
    for (double x : {28.0, 40.0, 60.0, 72.0}) ShadedShape(cr, Rect(x - 5, 68, 10, 18, 4), pink.Darker(0.08), false);
    const PathFn body = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 48, 54);
        // A unit circle stretched into an ellipse 76 wide and 58 high. The scale is undone once
        // the path exists, so a later stroke keeps an even width.
        cairo_scale(c, 38, 29);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    };
    ShadedShape(cr, Poly({{30, 34}, {36, 16}, {46, 30}}, 3), pink.Darker(0.05), false);
    ShadedShape(cr, body, pink);
    ShadedShape(cr, Poly({{56, 30}, {64, 15}, {70, 32}}, 3), pink.Darker(0.05), false);
    // Snout, nostrils, eye, blush, coin slot, tail.
    cairo_save(cr);
    cairo_translate(cr, 86, 57);
    cairo_scale(cr, 8, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before the fill: the path keeps its ellipse shape, and colour and later coordinates
    // are back in the normal frame.
    cairo_restore(cr);
    pink.Darker(0.12).Set(cr);
    cairo_fill(cr);
    palette::Cocoa.Alpha(0.6).Set(cr);
    for (double y : {53.5, 60.5}) {
        cairo_arc(cr, 87, y, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    palette::Cocoa.Set(cr);
    cairo_arc(cr, 68, 45, 3.6, 0, 2 * M_PI);
    cairo_fill(cr);
    palette::White.Set(cr);
    cairo_arc(cr, 69.2, 43.8, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
    palette::Coral.Alpha(0.35).Set(cr);
    cairo_arc(cr, 72, 57, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    palette::Cocoa.Alpha(0.55).Set(cr);
    // The body's top is at y 25 and curves away, so at 27.5 the whole slot still lies on the body.
    RoundedRect(cr, 40, 27.5, 18, 4, 2);
    cairo_fill(cr);
    RoundPen(cr, 3);
    pink.Darker(0.2).Set(cr);
    cairo_move_to(cr, 11, 50);
    cairo_curve_to(cr, 2, 46, 4, 38, 10, 40);
    cairo_curve_to(cr, 14, 42, 9, 47, 5, 44);
    cairo_stroke(cr);
    return art;
}

SpriteArt Chest(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    ChestBody(cr);
    ChestLid(cr);
    // The plate spans y 40 to 60, across the lid's lower edge at 50, so it must come after both
    // halves.
    ShadedShape(cr, Rect(41, 40, 18, 20, 5), palette::Gold);
    Keyhole(cr, 50, 48, 0.55, palette::Cocoa.Alpha(0.8));
    return art;
}

SpriteArt ChestOpen(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    RadialGlow(cr, 50, 44, 46, palette::Gold.Lighter(0.5).Alpha(0.9), palette::Gold.Alpha(0));
    // The lid, thrown back.
    ShadedShape(cr, Rect(14, 10, 72, 22, 10), kWood.Lighter(0.1), false);
    FillPath(cr, Rect(18, 26, 64, 8, 3), kWoodDark);
    // Inside: a heap of coins.
    OpenChestBody(cr);
    return art;
}

// Uses the same drawing as the open chest, in the same frame, but without the glow or the lid,
// which ChestLidOnly supplies as a picture of its own.
SpriteArt ChestBodyOnly(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    OpenChestBody(art.canvas.Cr());
    return art;
}

// Twice as wide as high: the lid's picture covers y 8 to 58 of the chest's 100 × 100
// frame, centred on the lid, so that it turns about its own middle when thrown.
SpriteArt ChestLidOnly(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_t* cr = art.canvas.Cr();
    // Maps 100 × 50 units onto the picture, so a size that is not two to one would stretch the
    // lid. At 200 × 100 both factors are 2. The shift after it is in chest units: the lid runs
    // from 16 to 50, and its middle, 33, becomes 25, half of the height.
    cairo_scale(cr, r.width / 100.0, r.height / 50.0);
    cairo_translate(cr, 0, -8);
    ChestLid(cr);
    ShadedShape(cr, Rect(44, 41, 12, 11, 3), palette::Gold);
    return art;
}

SpriteArt VipCrown(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // The crown's base at y 74 is covered by the band, which starts at 70.
    ShadedShape(cr, Poly({{14, 74}, {10, 30}, {32, 50}, {50, 20}, {68, 50}, {90, 30}, {86, 74}}, 4), palette::Gold);
    ShadedShape(cr, Rect(14, 70, 72, 14, 5), palette::GoldDark.Lighter(0.15), false);
    // Each ball is centred 2 above its spike: the middle tip is at y 20, the outer ones at 30.
    for (double x : {10.0, 50.0, 90.0}) ShadedShape(cr, Circle(x, x == 50.0 ? 18 : 28, 6), palette::Coral, false);
    ShadedShape(cr, Circle(50, 77, 5), palette::Sky, false);
    return art;
}

SpriteArt Finger(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // A friendly glove pointing up; the interface turns and moves it.
    const PathFn hand = [](cairo_t* c) {
        RoundedRect(c, 40, 6, 17, 56, 8.5);       // index finger
        RoundedRect(c, 30, 42, 50, 42, 15);       // palm
        RoundedRect(c, 55, 40, 15, 24, 7.5);      // middle knuckle
        RoundedRect(c, 67, 44, 14, 22, 7);        // ring knuckle
        cairo_save(c);
        cairo_translate(c, 30, 62);
        // A negative angle turns counter-clockwise on screen, so the thumb leans out to the left
        // by about 40 degrees.
        cairo_rotate(c, -0.7);
        RoundedRect(c, -8, -24, 15, 32, 7.5);     // thumb
        cairo_restore(c);
    };
    DropShadow(cr, Filled(hand));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    palette::Cocoa.Set(cr);
    cairo_set_line_width(cr, 6);
    cairo_new_path(cr);
    hand(cr);
    // The stroke comes before the white fill, which then covers its inner half and the lines where
    // the parts cross. Only an outer contour 3 wide is left.
    cairo_stroke(cr);
    FillPath(cr, hand, palette::White);
    palette::Cocoa.Alpha(0.4).Set(cr);
    RoundPen(cr, 2.2);
    for (double x : {57.0, 69.0}) {
        cairo_move_to(cr, x, 58);
        cairo_line_to(cr, x, 66);
        cairo_stroke(cr);
    }
    // The cuff is drawn last and hides the lower edge of the palm at y 84.
    ShadedShape(cr, Rect(33, 80, 44, 14, 5), palette::Coral, false);
    return art;
}

SpriteArt BadgeNew(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_t* cr = art.canvas.Cr();
    // Works directly in pixels, with sizes taken from the height so that only the pill's length
    // follows the width. At 200 × 100, pad is 12 and the pill covers x 12 to 188 and y 7.2 to
    // 83.2. The larger space below leaves room for the shadow.
    const double w = r.width, h = r.height, pad = h * 0.12;
    const PathFn pill = [=](cairo_t* c) { RoundedRect(c, pad, pad * 0.6, w - 2 * pad, h - 2 * pad, (h - 2 * pad) / 2); };
    SoftShadow(cr, Filled(pill), h * 0.06, 0, h * 0.04, palette::Shadow);
    Shaded(cr, pill, palette::Coral, h * 0.6);
    // The letters as strokes: no font, so the badge is the same on every machine.
    const double lh = h * 0.36, lw = lh * 0.62, gap = lh * 0.28, stroke = h * 0.085;
    const double x0 = (w - 3 * lw - 2 * gap - lw * 0.3) / 2, top = (h - pad * 0.8 - lh) / 2 + pad * 0.1;
    // Sets the pen but no colour, so it can be run first for the shadow and then in white. The
    // starting x is copied into a local on each run, so both runs begin at the same place.
    const auto letters = [=](cairo_t* c) {
        RoundPen(c, stroke);
        const double b = top + lh;
        double x = x0;
        cairo_new_path(c);
        cairo_move_to(c, x, b);  // N
        cairo_line_to(c, x, top);
        cairo_line_to(c, x + lw, b);
        cairo_line_to(c, x + lw, top);
        // x moves on by the width of the letter just drawn plus one gap: a full lw after the N,
        // but 0.85 of it after the narrower E.
        x += lw + gap;
        cairo_move_to(c, x + lw * 0.85, top);  // E
        cairo_line_to(c, x, top);
        cairo_line_to(c, x, b);
        cairo_line_to(c, x + lw * 0.85, b);
        cairo_move_to(c, x, top + lh / 2);
        cairo_line_to(c, x + lw * 0.7, top + lh / 2);
        x += lw * 0.85 + gap;
        cairo_move_to(c, x, top);  // W
        cairo_line_to(c, x + lw * 0.32, b);
        cairo_line_to(c, x + lw * 0.65, top + lh * 0.35);
        cairo_line_to(c, x + lw * 0.98, b);
        cairo_line_to(c, x + lw * 1.3, top);
        // All three letters are stroked as one path, so places where lines meet are painted once.
        cairo_stroke(c);
    };
    SoftShadow(cr, letters, h * 0.03, 0, h * 0.03, palette::Cocoa.Alpha(0.45));
    palette::White.Set(cr);
    letters(cr);
    return art;
}

SpriteArt Ring(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // With even-odd the inner circle becomes a hole, leaving a band 10 wide between radius 37 and
    // 47.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, 50, 50, 47, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, 37, 0, 2 * M_PI);
    palette::White.Set(cr);
    cairo_fill(cr);
    return art;
}

// The reward panel's needle: a cocoa pointer whose tip, at the bottom, marks the zone.
SpriteArt Needle(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Rounding pulls the tip in: the corner is at y 92, but its curve reaches only about 90. Take
    // that into account when lining the tip up with something.
    ShadedShape(cr, Poly({{18, 8}, {82, 8}, {50, 92}}, 9), palette::Cocoa.Lighter(0.15));
    ShadedShape(cr, Circle(50, 30, 13), palette::Gold);
    return art;
}

SpriteArt LightRays(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // The gradient reaches zero at radius 50, where the rays end, so no hard outer edge shows.
    cairo_pattern_t* fade = cairo_pattern_create_radial(50, 50, 4, 50, 50, 50);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. A spread of 0.13 radians to each side makes a ray about
        // 15 degrees wide, roughly as wide as the gap beside it.
        const double a = i * M_PI / 6, spread = 0.13;
        cairo_move_to(cr, 50, 50);
        // The arc adds the line from the centre to its start by itself, and closing the path
        // brings it back.
        cairo_arc(cr, 50, 50, 50, a - spread, a + spread);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return art;
}

SpriteArt Gift(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Bow first, so the lid sits over its knot.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 50, 30);
        // A scale of -1 mirrors the same loop to the left. The origin has been moved to the knot,
        // so both loops grow from one point.
        cairo_scale(cr, side, 1);
        ShadedShape(cr, [](cairo_t* c) {
            cairo_move_to(c, 0, 0);
            cairo_curve_to(c, 6, -22, 30, -20, 22, -4);
            cairo_curve_to(c, 18, 2, 8, 2, 0, 0);
            cairo_close_path(c);
        }, palette::Gold, false);
        cairo_restore(cr);
    }
    ShadedShape(cr, Rect(18, 46, 64, 42, 6), r.color, false);
    ShadedShape(cr, Rect(12, 30, 76, 20, 6), r.color.Lighter(0.08));
    // The ribbon runs from the lid's top at y 30 to the box's base at 88, so it has to be drawn
    // after both.
    FillPath(cr, Rect(44, 30, 12, 58, 2), palette::Gold);
    FillPath(cr, Rect(44, 30, 12, 58, 2), palette::White.Alpha(0.15));
    return art;
}

SpriteArt Calendar(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    ShadedShape(cr, Rect(14, 18, 72, 70, 12), palette::Cream, false);
    cairo_save(cr);
    // The clip repeats the page's rounded outline, so the coloured header follows its upper
    // corners although it is a plain rectangle. It is lifted again before the rings, which rise
    // above the page.
    RoundedRect(cr, 14, 18, 72, 70, 12);
    cairo_clip(cr);
    Shaded(cr, [](cairo_t* c) { cairo_rectangle(c, 14, 18, 72, 20); }, r.color, 100, false);
    cairo_restore(cr);
    for (double x : {32.0, 68.0}) ShadedShape(cr, Rect(x - 4, 10, 8, 18, 4), palette::Stone.Darker(0.15), false);
    palette::Sand.Darker(0.1).Set(cr);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Days sit 15 apart across and 13 down from (22, 46). The last one ends at (77, 80),
            // inside the page.
            RoundedRect(cr, 22 + col * 15, 46 + row * 13, 10, 8, 2.5);
            cairo_fill(cr);
        }
    palette::Coral.Set(cr);
    // Repaints the day in the third column of the second row, so these numbers must follow the
    // grid above.
    RoundedRect(cr, 22 + 2 * 15, 46 + 13, 10, 8, 2.5);
    cairo_fill(cr);
    return art;
}

SpriteArt Avatar(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const PathFn disc = Circle(50, 48, 44);
    DropShadow(cr, Filled(disc));
    Shaded(cr, disc, r.color, 100, false);
    cairo_save(cr);
    cairo_new_path(cr);
    disc(cr);
    // The shoulders reach down to y 94 but the disc ends at 92, so they are trimmed to its curve.
    cairo_clip(cr);
    palette::Cream.Set(cr);
    cairo_arc(cr, 50, 40, 16, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 50, 94, 32, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    return art;
}

SpriteArt Glow(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    RadialGlow(art.canvas.Cr(), 50, 50, 50, palette::White.Alpha(0.9), palette::White.Alpha(0));
    return art;
}

SpriteArt Backdrop(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_t* cr = art.canvas.Cr();
    // Drawn in pixels without a unit frame. The three colours land at the top, the middle and the
    // bottom.
    VerticalGradient(cr, 0, r.height, {palette::Cream, palette::Paper, palette::Sand.Mix(palette::Paper, 0.5)});
    // A faint honeycomb, the game's own motif.
    const double size = r.width / 6.0, row = size * 0.866;
    palette::White.Alpha(0.22).Set(cr);
    cairo_set_line_width(cr, r.width / 180.0);
    // Starting at -1 and running past the far edges fills the borders with cut-off cells. At width
    // 1080 a cell is 180 wide, columns are 135 apart and rows about 156.
    for (int x = -1; x * size * 0.75 < r.width + size; ++x)
        for (int y = -1; y * row < r.height + row; ++y) {
            // x % 2 is -1 for column -1, which still counts as true, so that column is shifted by
            // half a row like the other odd ones.
            RoundedPolygon(cr, Hexagon(x * size * 0.75, y * row + (x % 2 ? row / 2 : 0), size * 0.92), size * 0.08);
            cairo_stroke(cr);
        }
    return art;
}

// The game's emblem: a honeycomb of seven coloured pieces, the one at the upper right
// lifted off as if a finger were about to drop it in.
SpriteArt Logo(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const double w = 29, h = w * 0.8660254037844386;
    struct Piece {
        double dx, dy;
        Color color;
    };
    // Offsets from the centre piece at (50, 52): straight neighbours are h away, slanted ones 0.75
    // w across and h / 2 up or down. The gold piece gets an extra 4 right and 6 up.
    const Piece pieces[] = {{0, 0, palette::Orange},          {0, -h, palette::Teal},          {-0.75 * w, -h / 2, palette::Sky},
                            {-0.75 * w, h / 2, palette::Lilac}, {0, h, palette::Coral},           {0.75 * w, h / 2, palette::Green},
                            {0.75 * w + 4, -h / 2 - 6, palette::Gold}};
    for (const Piece& piece : pieces) {
        // The lifted piece is recognised by its index, so it has to stay at position 6. Being last
        // also puts it over its neighbours.
        const bool lifted = &piece == &pieces[6];
        // Shades the place the piece left, at about (72, 39); the piece itself is then drawn at
        // about (76, 33).
        if (lifted) FillPath(cr, Poly(Hexagon(50 + 0.75 * w, 52 - h / 2, w * 0.9), 4), palette::Cocoa.Alpha(0.16));
        ShadedShape(cr, Poly(Hexagon(50 + piece.dx, 52 + piece.dy, w * 0.94), 4), piece.color);
    }
    return art;
}

// The splash screen's backdrop: the page background with a warm light behind the emblem.
SpriteArt SplashBackdrop(const SpriteRequest& r) {
    SpriteArt art = Backdrop(r);
    cairo_t* cr = art.canvas.Cr();
    // Continues on the context Backdrop drew with, still in pixels. At 1080 × 1920 the light is
    // centred on (540, 768) with a radius of about 670, so it runs off both sides before it has
    // fully faded.
    RadialGlow(cr, r.width / 2.0, r.height * 0.4, r.width * 0.62, palette::Gold.Alpha(0.32), palette::Gold.Alpha(0));
    return art;
}

// The desktop icon: a small board of picture cells on the orange tile, one cell lifted
// off its place as a piece in the player's hand.
SpriteArt AppIcon(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    ShadedShape(cr, Rect(6, 6, 88, 88, 20), palette::Orange);
    const double w = 26, col = w * 0.75, row = w * 0.866;
    // Colours and places are matched by index, so both lists must keep the same length and order.
    const Color cells[] = {palette::Sky, palette::Sky.Lighter(0.3), palette::Green, palette::Green.Darker(0.1),
                           palette::Teal, palette::Green.Lighter(0.2)};
    const Point places[] = {{50 - col, 50 - row / 2}, {50, 50 - row}, {50 + col, 50 - row / 2},
                            {50 - col, 50 + row / 2}, {50, 50},       {50, 50 + row}};
    for (size_t i = 0; i < std::size(places); ++i)
        FillPath(cr, Poly(Hexagon(places[i].x, places[i].y, w * 0.94), 2.5), cells[i]);
    // The empty home of the lifted cell, pressed in.
    const Point home{50 + col, 50 + row / 2};
    const PathFn slot = Poly(Hexagon(home.x, home.y, w * 0.94), 2.5);
    FillPath(cr, slot, palette::Cream.Alpha(0.55));
    // The blur of 3 and the offset of 1.5 count in pixels, not icon units, so they do not grow
    // with the picture.
    InnerShadow(cr, slot, 3, 1.5, palette::Shadow.Alpha(0.5));
    // The piece, up and to the right of its home, with the sun on it.
    const Point held{home.x + 9, home.y - 9};
    // Uses the full width w where the slot has 0.94 of it, so the lifted piece is slightly larger
    // than its home.
    ShadedShape(cr, Poly(Hexagon(held.x, held.y, w), 3), palette::Gold);
    FillPath(cr, Circle(held.x, held.y - 1, 5.5), palette::White.Alpha(0.85));
    return art;
}

SpriteArt White(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    palette::White.Set(art.canvas.Cr());
    cairo_paint(art.canvas.Cr());
    return art;
}

}  // namespace tools::painters
