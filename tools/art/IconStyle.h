#pragma once
// IconStyle: the frame every icon painter shares: a canvas scaled to a 100 × 100 box,
// and the house look of one shape on it (drop shadow, then the shaded fill).
#include <cmath>

#include "art/Draw.h"
#include "art/Sprites.h"

namespace tools {

inline SpriteArt UnitCanvas(const SpriteRequest& r) {
    SpriteArt art{Canvas(r.width, r.height), nullptr};
    cairo_scale(art.canvas.Cr(), r.width / 100.0, r.height / 100.0);
    return art;
}

inline double PixelsPerUnit(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m.yy;
}

// The drop shadow of the house style: soft, a little below, warm brown.
inline void DropShadow(cairo_t* cr, const PaintFn& paint, double strength = 1) {
    const double px = PixelsPerUnit(cr);
    SoftShadow(cr, paint, 5 * px, 0, 3 * px, palette::Shadow.Alpha(0.35 * strength));
}

inline void ShadedShape(cairo_t* cr, const PathFn& path, const Color& color, bool gloss = true) {
    DropShadow(cr, Filled(path));
    Shaded(cr, path, color, 100, gloss);
}

// Sets up round strokes of the given width; glyph painters stroke with it.
inline void RoundPen(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// A white glyph with a soft shadow; buttons tint it through their image colour.
inline void Glyph(cairo_t* cr, const PaintFn& paint) {
    DropShadow(cr, paint, 0.8);
    palette::White.Set(cr);
    paint(cr);
}

// The letters "AD" of the advertisement pictures, as a path in the 100-unit box, for a
// round pen to stroke.
inline void AdLetters(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 64);  // A
    cairo_line_to(cr, 36, 36);
    cairo_line_to(cr, 46, 64);
    cairo_move_to(cr, 30, 54);
    cairo_line_to(cr, 42, 54);
    cairo_move_to(cr, 56, 36);  // D
    cairo_line_to(cr, 56, 64);
    cairo_line_to(cr, 62, 64);
    cairo_arc_negative(cr, 62, 50, 14, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace tools
