#pragma once
// Draw: the shared strokes of the house style: rounded shapes, the soft drop shadow, the
// shaded fill (light top, rim, gloss) every coloured icon and panel uses.
#include <cairo.h>

#include <functional>
#include <vector>

#include "art/Color.h"

namespace tools {

// A path builder (adds a path, paints nothing) and a painter (fills and strokes with the
// source the caller set).
using PathFn = std::function<void(cairo_t*)>;
using PaintFn = std::function<void(cairo_t*)>;

inline PaintFn Filled(PathFn path) {
    return [path](cairo_t* cr) {
        cairo_new_path(cr);
        path(cr);
        cairo_fill(cr);
    };
}

struct Point {
    double x, y;
};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed polygon whose corners are rounded by radius r (0: sharp).
void RoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double r);
// Corners of a flat-topped hexagon, corner to corner width w, centred on (cx, cy), in
// image coordinates (y down), starting at the right corner and going clockwise.
std::vector<Point> Hexagon(double cx, double cy, double w);
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, int points, double turn = 0);

// Paints the painter's blurred silhouette offset by (dx, dy) pixels: the house drop shadow.
void SoftShadow(cairo_t* cr, const PaintFn& paint, double blur, double dx, double dy, const Color& color);
// A shadow inside the shape, offset down by dy: the face looks pressed in.
void InnerShadow(cairo_t* cr, const PathFn& shape, double blur, double dy, const Color& color);
// The shaded fill: a vertical gradient from a lighter top to the base colour, a darker
// rim and a soft gloss over the upper part.
void Shaded(cairo_t* cr, const PathFn& path, const Color& base, double size, bool gloss = true);
void FillPath(cairo_t* cr, const PathFn& path, const Color& color);
void VerticalGradient(cairo_t* cr, double y0, double y1, const std::vector<Color>& stops);
void RadialGlow(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer);

}  // namespace tools
