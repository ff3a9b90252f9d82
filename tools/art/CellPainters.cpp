// The board's cell pictures: tile, locked tile, blank cell, mask, drop shadow, tray slot
// and the six edge outlines. All share one frame (see Sprites.h) so that a cell view
// scaled by the grid size lines up with the board exactly.
#include <array>
#include <cmath>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

constexpr double kCx = kCellCanvasWidth / 2.0, kCy = kCellCanvasHeight / 2.0;
constexpr double kHexWidth = kCellPixelsPerUnit;

nlohmann::json CellMeta() {
    return {{"pixelsPerUnit", kCellPixelsPerUnit}, {"pivot", {0.5, 0.5}}};
}

SpriteArt CellCanvas(const SpriteRequest& r) {
    (void)r;  // the frame is fixed, whatever the recipe says
    return SpriteArt{Canvas(kCellCanvasWidth, kCellCanvasHeight), CellMeta()};
}

PathFn Hex(double width, double radius) {
    return [=](cairo_t* cr) { RoundedPolygon(cr, Hexagon(kCx, kCy, width), radius); };
}

void Slot(cairo_t* cr, const Color& top, const Color& bottom) {
    const PathFn shape = Hex(kHexWidth - 6, 9);
    cairo_new_path(cr);
    shape(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kCy - 56, 0, kCy + 56);
    top.Stop(g, 0);
    bottom.Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    InnerShadow(cr, shape, 6, 4, palette::Shadow.Alpha(0.35));
}

// Edge i joins corners kEdges[i] of Hexagon(): the order of the hexagon neighbour list,
// upper-left, lower-left, upper-right, lower-right, top, bottom (corners run clockwise
// from the right one in image coordinates, y down).
constexpr std::array<std::array<int, 2>, 6> kEdges{{{3, 4}, {2, 3}, {5, 0}, {0, 1}, {4, 5}, {1, 2}}};

SpriteArt EdgeOutline(const SpriteRequest& r, int edge) {
    auto art = CellCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // Drawn just inside the edge so the line belongs to its own piece.
    const auto corners = Hexagon(kCx, kCy, kHexWidth - 7);
    const Point a = corners[static_cast<std::size_t>(kEdges[static_cast<std::size_t>(edge)][0])];
    const Point b = corners[static_cast<std::size_t>(kEdges[static_cast<std::size_t>(edge)][1])];
    const PaintFn line = [=](cairo_t* c) {
        RoundPen(c, 5.5);
        cairo_new_path(c);
        cairo_move_to(c, a.x, a.y);
        cairo_line_to(c, b.x, b.y);
        cairo_stroke(c);
    };
    SoftShadow(cr, line, 3, 0, 1, palette::Cocoa.Alpha(0.7));
    palette::Cream.Set(cr);
    line(cr);
    return art;
}

}  // namespace

SpriteArt CellTile(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    Slot(art.canvas.Cr(), palette::Sand.Mix(palette::Paper, 0.3), palette::Paper);
    return art;
}

SpriteArt CellLocked(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const PathFn shape = Hex(kHexWidth - 6, 9);
    DropShadow(cr, Filled(shape));
    Shaded(cr, shape, palette::Stone, 60, false);
    // Soft diagonal stripes, then a small lock.
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    palette::White.Alpha(0.12).Set(cr);
    cairo_set_line_width(cr, 9);
    for (int x = -120; x < 200; x += 24) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 144, kCellCanvasHeight);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    const PaintFn lock = [](cairo_t* c) {
        RoundPen(c, 7);
        cairo_new_path(c);
        cairo_move_to(c, kCx - 12, kCy - 2);
        cairo_line_to(c, kCx - 12, kCy - 12);
        cairo_arc(c, kCx, kCy - 12, 12, M_PI, 2 * M_PI);
        cairo_line_to(c, kCx + 12, kCy - 2);
        cairo_stroke(c);
        RoundedRect(c, kCx - 20, kCy - 6, 40, 30, 7);
        cairo_fill(c);
    };
    SoftShadow(cr, lock, 4, 0, 2, palette::Shadow.Alpha(0.5));
    palette::Cream.Set(cr);
    lock(cr);
    palette::Stone.Darker(0.25).Set(cr);
    cairo_arc(cr, kCx, kCy + 7, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    return art;
}

SpriteArt CellBlank(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    FillPath(art.canvas.Cr(), Hex(kHexWidth - 4, 7), palette::White);
    return art;
}

SpriteArt CellMask(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    FillPath(art.canvas.Cr(), Hex(kHexWidth, 0), palette::White);
    // The mask's exact shape in world units around the pivot (y up), for the renderer.
    nlohmann::json outline = nlohmann::json::array();
    for (const auto& p : Hexagon(0, 0, 1)) outline.push_back({p.x, -p.y});
    art.meta["outline"] = outline;
    return art;
}

SpriteArt CellShadow(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    SoftShadow(art.canvas.Cr(), Filled(Hex(kHexWidth - 10, 10)), 12, 0, 0, palette::Shadow.Alpha(0.55));
    return art;
}

SpriteArt CellSlot(const SpriteRequest& r) {
    auto art = CellCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    cairo_new_path(cr);
    Hex(kHexWidth - 10, 9)(cr);
    palette::Cocoa.Alpha(0.35).Set(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return art;
}

SpriteArt Outline0(const SpriteRequest& r) { return EdgeOutline(r, 0); }
SpriteArt Outline1(const SpriteRequest& r) { return EdgeOutline(r, 1); }
SpriteArt Outline2(const SpriteRequest& r) { return EdgeOutline(r, 2); }
SpriteArt Outline3(const SpriteRequest& r) { return EdgeOutline(r, 3); }
SpriteArt Outline4(const SpriteRequest& r) { return EdgeOutline(r, 4); }
SpriteArt Outline5(const SpriteRequest& r) { return EdgeOutline(r, 5); }

}  // namespace tools::painters
