/*
 * Builds paths and paints fills on a cairo context for the icon painters. The path builders only
 * append to the current path, so several shapes can be combined before one fill, clip or stroke.
 * The painting functions take such builders as callbacks and may run them more than once, on the
 * caller's context or on an offscreen one, so a callback must draw only on the context it is
 * handed. InnerShadow is made from SoftShadow, and Shaded uses RoundedRect for its gloss.
 */
#include "art/Draw.h"

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"

namespace tools {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the arcs never cross; a larger radius simply
    // gives a pill. A 60 × 50 box with r 40 uses 25.
    r = std::min({r, w / 2, h / 2});
    // Starts a separate subpath, so no line joins the shape to whatever was added before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void RoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r) {
    const std::size_t n = pts.size();
    cairo_new_sub_path(cr);
    if (r <= 0) {
        for (const auto& p : pts) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping at i = 0.
        const Point& prev = pts[(i + n - 1) % n];
        const Point& cur = pts[i];
        const Point& next = pts[(i + 1) % n];
        const double lenA = std::hypot(prev.x - cur.x, prev.y - cur.y);
        const double lenB = std::hypot(next.x - cur.x, next.y - cur.y);
        // Each corner takes at most half of either edge, so neighbouring curves cannot overlap: an
        // edge of 10 with r 8 gives 5. Consecutive points must differ, since the edge lengths are
        // divisors below.
        const double k = std::min({r, lenA / 2, lenB / 2});
        const Point a{cur.x + (prev.x - cur.x) / lenA * k, cur.y + (prev.y - cur.y) / lenA * k};
        const Point b{cur.x + (next.x - cur.x) / lenB * k, cur.y + (next.y - cur.y) / lenB * k};
        cairo_line_to(cr, a.x, a.y);
        // Both control points sit on the corner itself, which pulls the curve towards it more
        // tightly than a circular arc.
        cairo_curve_to(cr, cur.x, cur.y, cur.x, cur.y, b.x, b.y);
    }
    cairo_close_path(cr);
}

std::vector<Point> Hexagon(double cx, double cy, double w) {
    const double h = w * 0.8660254037844386;
    return {{cx + w / 2, cy}, {cx + w / 4, cy + h / 2}, {cx - w / 4, cy + h / 2},
            {cx - w / 2, cy}, {cx - w / 4, cy - h / 2}, {cx + w / 4, cy - h / 2}};
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, int points, double turn) {
    std::vector<Point> out;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, starting straight up when turn is 0. Five points give ten
        // corners, 36 degrees apart.
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

void SoftShadow(cairo_t* cr, const PaintFn& paint, double blur, double dx, double dy, const Color& color) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    Canvas shadow(w, h);
    cairo_t* s = shadow.Cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The offscreen canvas takes the same transform, so the painter's coordinates land on the same
    // pixels as on the target, which must be an image surface.
    cairo_set_matrix(s, &m);
    color.Set(s);
    paint(s);
    Blur(shadow.Surface(), static_cast<int>(blur));
    cairo_save(cr);
    // With the transform reset, dx, dy and blur count in pixels whatever the caller's scale. The
    // caller's clip still applies, which InnerShadow relies on.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shadow.Surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void InnerShadow(cairo_t* cr, const PathFn& shape, double blur, double dy, const Color& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    SoftShadow(cr, [&](cairo_t* s) {
        cairo_save(s);
        // Even-odd cuts the shape out of a huge rectangle, so what casts the shadow is everything
        // around the shape. Its blurred edge spills inwards, and the clip hides the rest.
        cairo_set_fill_rule(s, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(s);
        cairo_rectangle(s, -50, -50, 4000, 4000);
        shape(s);
        cairo_fill(s);
        cairo_restore(s);
    }, blur, 0, dy, c);
    cairo_restore(cr);
}

void FillPath(cairo_t* cr, const PathFn& path, const Color& color) {
    cairo_new_path(cr);
    path(cr);
    color.Set(cr);
    cairo_fill(cr);
}

void Shaded(cairo_t* cr, const PathFn& path, const Color& base, double size, bool gloss) {
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    base.Lighter(0.28).Stop(g, 0);
    base.Stop(g, 0.55);
    base.Darker(0.08).Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Rim: a darker line just inside the edge.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_width(cr, std::max(2.0, size * 0.07));
    base.Darker(0.22).Alpha(0.55).Set(cr);
    cairo_stroke(cr);
    if (gloss) {
        const double gh = (y1 - y0) * 0.45;
        // The sheen fades out at 45% of the height, before its box ends at 50%, so no lower edge
        // shows.
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y0, 0, y0 + gh);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
        const double inset = (x1 - x0) * 0.1;
        RoundedRect(cr, x0 + inset, y0 + (y1 - y0) * 0.05, (x1 - x0) - 2 * inset, gh, gh / 2);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
    }
    cairo_restore(cr);
    // The path is not covered by save and restore, so it is cleared explicitly.
    cairo_new_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const std::vector<Color>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i].Stop(g, stops.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(stops.size() - 1));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    inner.Stop(g, 0);
    outer.Stop(g, 1);
    cairo_set_source(cr, g);
    // Joins any path already open, so callers must arrive with an empty one.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace tools
