// Nine-slice panels and buttons. Each sprite records its border (left, bottom, right,
// top, in pixels): the corners that must not stretch.
#include <algorithm>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

// Builds an object with one key holding four numbers. The order is left, bottom, right, top, while
// drawing here has y pointing down, so top and bottom are easily swapped when a shape is off
// centre.
nlohmann::json Border(int left, int bottom, int right, int top) {
    return {{"border", {left, bottom, right, top}}};
}

// A canvas of the requested size with null metadata. A painter that needs a border must set meta
// itself.
SpriteArt Blank(const SpriteRequest& r) { return SpriteArt{Canvas(r.width, r.height), nullptr}; }

}  // namespace

// The body sits 4 pixels above centre, which leaves more room below for the shadow: margins are 8
// at the top, 16 at the bottom and 12 at the sides.
SpriteArt Panel(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 12, radius = 32, w = r.width, h = r.height;
    // Captures by value and only describes the outline, so the shadow, the fill and the inner
    // shadow can each replay exactly the same shape.
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad - 4, w - 2 * pad, h - 2 * pad, radius); };
    SoftShadow(cr, Filled(shape), 10, 0, 5, palette::Shadow);
    // Drops any path still pending on the context, which would otherwise be filled together with
    // the panel.
    cairo_new_path(cr);
    shape(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    palette::Cream.Lighter(0.3).Stop(g, 0);
    palette::Cream.Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    InnerShadow(cr, shape, 4, -3, palette::Sand.Alpha(0.9));
    // Each side is its margin plus the corner radius: 44 left and right, 48 below, 40 above.
    // Changing pad, radius or the shift of 4 in the shape has to be mirrored here, or the rounded
    // corners will stretch.
    art.meta = Border(pad + radius, pad + 4 + radius, pad + radius, pad - 4 + radius);
    return art;
}

SpriteArt PanelInner(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 4, radius = 24, w = r.width, h = r.height;
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, radius); };
    FillPath(cr, shape, palette::Paper);
    InnerShadow(cr, shape, 6, 3, palette::Shadow.Alpha(0.3));
    art.meta = Border(pad + radius, pad + radius, pad + radius, pad + radius);
    return art;
}

// Two equal shapes, the darker one 8 pixels lower, so a strip of it shows under the face as the
// button's thickness. At height 128 both are 104 tall: the face spans 8 to 112 and the base 16 to
// 120.
SpriteArt Button(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 8, lip = 8, radius = 34, w = r.width, h = r.height;
    const double faceH = h - 2 * pad - lip;
    const PathFn base = [=](cairo_t* c) { RoundedRect(c, pad, pad + lip, w - 2 * pad, faceH, radius); };
    const PathFn face = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, faceH, radius); };
    SoftShadow(cr, Filled(base), 8, 0, 3, palette::Shadow.Alpha(0.4));
    FillPath(cr, base, r.color.Darker(0.25));
    Shaded(cr, face, r.color, 40);
    // The bottom border is larger by the lip, 50 against 42, because the lower corners belong to
    // the shifted base.
    art.meta = Border(pad + radius, pad + lip + radius, pad + radius, pad + radius);
    return art;
}

SpriteArt Pill(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 4, w = r.width, h = r.height;
    // Taking 4 more off the radius leaves a strip that can stretch between the borders. With a
    // shorter side of 64, radius is 24 and each border 28, so 8 pixels remain. Sides of 16 or less
    // leave no radius at all.
    const int radius = std::min(w, h) / 2 - pad - 4;
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, radius); };
    FillPath(cr, shape, palette::Cocoa.Alpha(0.45));
    InnerShadow(cr, shape, 4, 2, palette::Cocoa.Alpha(0.4));
    art.meta = Border(pad + radius, pad + radius, pad + radius, pad + radius);
    return art;
}

SpriteArt Footer(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 12, radius = 36, w = r.width, h = r.height;
    // Rounded on top only: it sits on the bottom edge of the screen.
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, 0, pad, w, h - pad + radius, radius); };
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    SoftShadow(cr, Filled(shape), 10, 0, -3, palette::Shadow.Alpha(0.3));
    FillPath(cr, shape, palette::Cream);
    cairo_restore(cr);
    // The sides need only the radius, since the shape touches both edges. Nothing is rounded at
    // the bottom, so a thin 4 pixel border is enough there, while the top takes 48.
    art.meta = Border(radius, 4, radius, pad + radius);
    return art;
}

// The footer turned over: rounded below only, for the strip along the top of the screen.
SpriteArt Header(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 12, radius = 36, w = r.width, h = r.height;
    // Starts one radius above the canvas, so the upper corners are cut off and only the lower
    // ones, ending 12 pixels above the bottom edge, stay visible.
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, 0, -radius, w, h - pad + radius, radius); };
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    SoftShadow(cr, Filled(shape), 10, 0, 3, palette::Shadow.Alpha(0.3));
    FillPath(cr, shape, palette::Cream);
    cairo_restore(cr);
    art.meta = Border(radius, pad + radius, radius, 4);
    return art;
}

SpriteArt TabSelected(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 6, radius = 28, w = r.width, h = r.height;
    // The height loses 3 more pixels, all at the bottom, to make room for the shadow. The lower
    // border below adds the same 3.
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad - 3, radius); };
    SoftShadow(cr, Filled(shape), 6, 0, 3, palette::Shadow.Alpha(0.35));
    Shaded(cr, shape, r.color, 30);
    art.meta = Border(pad + radius, pad + 3 + radius, pad + radius, pad + radius);
    return art;
}

SpriteArt BarBack(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    // Radius comes from the height alone, so the bar is meant to be at least as wide as it is
    // tall. At height 40 it is 16, the borders are 18 each, and 4 pixels are left to stretch.
    const int pad = 2, w = r.width, h = r.height, radius = h / 2 - pad - 2;
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, radius); };
    FillPath(cr, shape, palette::Cocoa.Alpha(0.3));
    InnerShadow(cr, shape, 4, 3, palette::Cocoa.Alpha(0.45));
    art.meta = Border(pad + radius, pad + radius, pad + radius, pad + radius);
    return art;
}

SpriteArt BarFill(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    // Same pad and radius as BarBack, so at equal size the fill covers the back's outline exactly.
    // Change both together.
    const int pad = 2, w = r.width, h = r.height, radius = h / 2 - pad - 2;
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, radius); };
    Shaded(cr, shape, r.color, 24);
    art.meta = Border(pad + radius, pad + radius, pad + radius, pad + radius);
    return art;
}

// The pack page's rows: a flatter panel in the request's colour with a small corner.
SpriteArt Row(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 6, radius = 22, w = r.width, h = r.height;
    // Raised by 2 pixels, giving margins of 4 above and 8 below. ShopCell and RowFrame repeat
    // these numbers to line up with this shape, so a change here has to be made there too.
    const PathFn shape = [=](cairo_t* c) { RoundedRect(c, pad, pad - 2, w - 2 * pad, h - 2 * pad, radius); };
    SoftShadow(cr, Filled(shape), 5, 0, 3, palette::Shadow.Alpha(0.3));
    cairo_new_path(cr);
    shape(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    r.color.Lighter(0.45).Stop(g, 0);
    r.color.Lighter(0.1).Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    InnerShadow(cr, shape, 3, -2, r.color.Darker(0.18).Alpha(0.8));
    art.meta = Border(pad + radius, pad + 2 + radius, pad + radius, pad - 2 + radius);
    return art;
}

// A shop cell's card: a cream row with a rim of the request's colour just inside its edge.
SpriteArt ShopCell(const SpriteRequest& r) {
    // Works on a copy with the colour replaced, so Row paints the card cream while r still holds
    // the colour for the rim.
    SpriteRequest body = r;
    body.color = palette::Cream;
    auto art = Row(body);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 6, radius = 22, w = r.width, h = r.height;
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    // Inset by 3 from Row's outline on every side, with the radius reduced by 3 so the curves stay
    // parallel. The 3 pixel line then covers 1.5 to 4.5 pixels inside the edge, and its corners
    // still fit the border that Row recorded.
    RoundedRect(cr, pad + 3, pad + 1, w - 2 * pad - 6, h - 2 * pad - 6, radius - 3);
    r.color.Set(cr);
    cairo_stroke(cr);
    return art;
}

// A glowing rim in the request's colour, open in the middle: the highlight of a row.
SpriteArt RowFrame(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const int pad = 6, radius = 22, w = r.width, h = r.height;
    // Sets no colour itself, so the same stroke can serve for the glow and then for the solid rim,
    // which takes the source set just before it. The line is centred on Row's outline, with 2.5
    // pixels falling on either side.
    const PaintFn rim = [=](cairo_t* c) {
        cairo_set_line_width(c, 5);
        cairo_new_path(c);
        RoundedRect(c, pad, pad - 2, w - 2 * pad, h - 2 * pad, radius);
        cairo_stroke(c);
    };
    SoftShadow(cr, rim, 5, 0, 0, r.color.Alpha(0.9));
    r.color.Lighter(0.2).Set(cr);
    rim(cr);
    art.meta = Border(pad + radius, pad + 2 + radius, pad + radius, pad - 2 + radius);
    return art;
}

// A title ribbon: a band with its two ends folded back behind it.
SpriteArt Ribbon(const SpriteRequest& r) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    const double w = r.width, h = r.height, tail = 40, top = 8, band = h - 34;
    const Color back = r.color.Darker(0.28);
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? w - tail - 4 : 4, x1 = side ? w - 4 : tail + 4, notch = side ? w - 16 : 16;
        const PathFn end = [=](cairo_t* c) {
            cairo_move_to(c, x0, top + 16);
            cairo_line_to(c, x1, top + 16);
            cairo_line_to(c, x1, top + band + 16);
            cairo_line_to(c, x0, top + band + 16);
            cairo_line_to(c, notch, top + band / 2 + 16);
            cairo_close_path(c);
        };
        SoftShadow(cr, Filled(end), 4, 0, 3, palette::Shadow.Alpha(0.35));
        FillPath(cr, end, back);
    }
    const PathFn face = [=](cairo_t* c) { RoundedRect(c, 22, top, w - 44, band, 10); };
    SoftShadow(cr, Filled(face), 5, 0, 3, palette::Shadow.Alpha(0.4));
    Shaded(cr, face, r.color, 30);
    // The side borders of 56 reach past the tails, which end 44 pixels in, so these are not
    // stretched with the middle of the band.
    art.meta = Border(56, static_cast<int>(h - top - band), 56, static_cast<int>(top) + 10);
    return art;
}

}  // namespace tools::painters

namespace tools::painters {
namespace {

// A toggle: a rounded track in the request's colour with the white knob at one end.
SpriteArt Switch(const SpriteRequest& r, bool on) {
    auto art = Blank(r);
    cairo_t* cr = art.canvas.Cr();
    // Half the track's height, so both ends are full half circles.
    const double pad = 6, w = r.width, h = r.height, radius = (h - 2 * pad) / 2;
    const PathFn track = [=](cairo_t* c) { RoundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, radius); };
    SoftShadow(cr, Filled(track), 4, 0, 2, palette::Shadow.Alpha(0.4));
    Shaded(cr, track, r.color, 30);
    InnerShadow(cr, track, 4, 2, palette::Shadow.Alpha(0.5));
    // Centres the knob on the half circle at its end. With height 60 the radius is 24, the centre
    // lies 30 from the edge, and the knob's own radius of 19 leaves an even gap of 5.
    const double knobX = on ? w - pad - radius : pad + radius;
    const PathFn knob = [=](cairo_t* c) {
        // Starts a fresh sub-path, so no line is drawn from an earlier current point to the start
        // of the arc.
        cairo_new_sub_path(c);
        cairo_arc(c, knobX, h / 2, radius - 5, 0, 2 * M_PI);
    };
    SoftShadow(cr, Filled(knob), 4, 0, 2, palette::Shadow);
    FillPath(cr, knob, palette::White);
    return art;
}

}  // namespace

SpriteArt SwitchOn(const SpriteRequest& r) { return Switch(r, true); }
SpriteArt SwitchOff(const SpriteRequest& r) { return Switch(r, false); }

}  // namespace tools::painters
