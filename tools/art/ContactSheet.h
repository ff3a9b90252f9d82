#pragma once
// ContactSheet: many pictures on one page, labelled, to look at the art as a whole.
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace tools {

struct SheetItem {
    std::string label;
    cairo_surface_t* image;  // borrowed
};

// A grid of items, each scaled to fit a cell of cellWidth × cellHeight. Bright items
// (white glyphs) get a coloured cell so they show.
Canvas MakeSheet(const std::string& title, const std::vector<SheetItem>& items, int columns, int cellWidth,
                 int cellHeight);
// A few board cells laid out like the game's hexagon grid, with a piece cut from the
// picture: tiles, locked tile, mask and the six outlines must meet edge to edge.
Canvas BoardPreview(const std::string& contentDir, cairo_surface_t* picture);

// Loads a PNG; null when it cannot be read.
cairo_surface_t* LoadPng(const std::string& path);

}  // namespace tools
