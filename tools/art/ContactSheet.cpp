/*
 * Lays artwork out on single canvases so it can be judged by eye: a labelled grid of images, and a
 * small mock board put together from cell sprites read from disk. Both builders create a Canvas,
 * paint it cream, draw from back to front and return it by value. Surfaces passed in stay the
 * caller's, while the board builder loads and destroys its own sprites. A tile or outline that
 * cannot be read is left out and the rest is still drawn.
 */
#include "art/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "art/Color.h"
#include "art/Draw.h"
#include "art/Sprites.h"

namespace tools {
namespace {

constexpr int kTitleHeight = 60, kLabelHeight = 26, kGap = 14;

// The mean brightness of the opaque pixels, 0..1.
double Brightness(cairo_surface_t* image) {
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    double sum = 0, weight = 0;
    // Steps of two in both directions sample about a quarter of the pixels, enough for an average.
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const unsigned char* p = data + y * stride + x * 4;
            const double a = p[3] / 255.0;
            if (a < 0.5) continue;
            // Colour bytes are premultiplied by alpha, so dividing by a recovers the real colour
            // and multiplying by a weights it. White at alpha 128 stores 128 per channel: 384 /
            // (765 × 0.502) gives 1.0, not 0.5.
            sum += (p[0] + p[1] + p[2]) / (3 * 255.0 * a) * a;
            weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, const Color& c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    c.Set(cr);
    // x and y give the left end of the text's baseline, not its top corner.
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

cairo_surface_t* LoadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of a non-null error surface, so a null check
    // would miss it. On success the caller owns the surface and must destroy it.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

Canvas MakeSheet(const std::string& title, const std::vector<SheetItem>& items, int columns, int cellWidth,
                 int cellHeight) {
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows. No items still leave one empty
    // row. columns must be above zero.
    const int rows = std::max(1, (static_cast<int>(items.size()) + columns - 1) / columns);
    const int width = kGap + columns * (cellWidth + kGap);
    const int height = kTitleHeight + rows * (cellHeight + kLabelHeight + kGap) + kGap;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.Cr();
    palette::Cream.Set(cr);
    cairo_paint(cr);
    Label(cr, title, kGap, 40, 28, palette::Cocoa);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const double x = kGap + col * (cellWidth + kGap);
        const double y = kTitleHeight + row * (cellHeight + kLabelHeight + kGap);
        const bool bright = Brightness(items[i].image) > 0.85;
        (bright ? palette::Teal : palette::Paper).Set(cr);
        RoundedRect(cr, x, y, cellWidth, cellHeight, 10);
        cairo_fill(cr);
        const double iw = cairo_image_surface_get_width(items[i].image);
        const double ih = cairo_image_surface_get_height(items[i].image);
        // Fits the image inside a 4 pixel margin without distortion and enlarges it at most twice:
        // a 40 × 40 image in a 100 × 100 cell could grow 2.3 times but stops at 2.
        const double scale = std::min({(cellWidth - 8) / iw, (cellHeight - 8) / ih, 2.0});
        cairo_save(cr);
        cairo_translate(cr, x + (cellWidth - iw * scale) / 2, y + (cellHeight - ih * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, items[i].image, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        Label(cr, items[i].label, x + 2, y + cellHeight + 18, 14, palette::Cocoa);
    }
    return sheet;
}

Canvas BoardPreview(const std::string& contentDir, cairo_surface_t* picture) {
    // A 6 × 5 board in the game's layout: flat-topped hexagons, odd columns half a row up.
    constexpr int kW = 6, kH = 5;
    constexpr double kSize = 96, kRow = kSize * 0.866;
    const int width = static_cast<int>(kSize * (0.75 * kW + 0.25) + 80);
    const int height = static_cast<int>(kRow * (kH + 0.5) + 80);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    palette::Cream.Set(cr);
    cairo_paint(cr);
    const auto centre = [&](int x, int y) {
        // Columns stand three quarters of a hexagon apart because flat-topped neighbours
        // interlock: 96 × 0.75 = 72 pixels.
        const double px = kSize * (x - kW * 0.5 + 0.5) * 0.75;
        const double py = kRow * (y - kH * 0.5 + 0.5) + (x % 2 ? kRow * 0.5 : 0);
        return Point{width / 2.0 + px, height / 2.0 - py};  // grid y runs up
    };
    const auto load = [&](const std::string& name) { return LoadPng(contentDir + "/Game/Hexa/" + name + ".png"); };
    const auto stamp = [&](cairo_surface_t* s, Point at) {
        // A sprite that failed to load leaves a gap.
        if (!s) return;
        const double k = kSize / kCellPixelsPerUnit;
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, k, k);
        // The scale turns sprite pixels into board pixels, and the offset puts the middle of the
        // sprite's canvas on the cell centre.
        cairo_set_source_surface(cr, s, -kCellCanvasWidth / 2.0, -kCellCanvasHeight / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    cairo_surface_t* tile = load("tile");
    cairo_surface_t* locked = load("locked");
    cairo_surface_t* mask = load("mask");
    std::array<cairo_surface_t*, 6> outlines{};
    for (int i = 0; i < 6; ++i) outlines[static_cast<std::size_t>(i)] = load("outline_" + std::to_string(i));
    const std::set<std::pair<int, int>> piece{{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) stamp((x == 4 && y == 3) ? locked : tile, centre(x, y));
    // The piece: the picture through each cell's mask, then the outer edges.
    for (const auto& [x, y] : piece) {
        const Point c = centre(x, y);
        Canvas cell(width, height);
        cairo_t* m = cell.Cr();
        // The picture is painted before the scaling below, at the same origin for every cell, so
        // it runs on unbroken from one cell to the next.
        cairo_set_source_surface(m, picture, 0, 0);
        cairo_paint(m);
        // DEST_IN keeps the picture only where the mask is opaque and clears everything outside
        // it.
        cairo_set_operator(m, CAIRO_OPERATOR_DEST_IN);
        const double k = kSize / kCellPixelsPerUnit;
        cairo_translate(m, c.x, c.y);
        cairo_scale(m, k, k);
        if (mask) cairo_set_source_surface(m, mask, -kCellCanvasWidth / 2.0, -kCellCanvasHeight / 2.0);
        cairo_paint(m);
        cairo_set_source_surface(cr, cell.Surface(), 0, 0);
        cairo_paint(cr);
    }
    // Outlines wait until all picture cells are down, or a neighbour's picture could cover them.
    for (const auto& [x, y] : piece) {
        const int k = x % 2;
        // The order must match the outline numbers: upper left, lower left, upper right, lower
        // right, above, below. For cell (1, 1), k is 1 and the right-hand neighbours (2, 2) and
        // (2, 1) are in the piece, so outlines 2 and 3 are skipped.
        const std::array<std::pair<int, int>, 6> neighbours{
            {{x - 1, y + k}, {x - 1, y + k - 1}, {x + 1, y + k}, {x + 1, y + k - 1}, {x, y + 1}, {x, y - 1}}};
        for (std::size_t i = 0; i < 6; ++i)
            if (!piece.count(neighbours[i])) stamp(outlines[i], centre(x, y));
    }
    for (auto* s : {tile, locked, mask}) if (s) cairo_surface_destroy(s);
    for (auto* s : outlines) if (s) cairo_surface_destroy(s);
    return canvas;
}

}  // namespace tools
