#pragma once
// Sprites: the interface art and the board's cell pictures, each painted by kind from a
// recipe entry:
//   {"path": "UI/coin", "kind": "coin", "size": [128, 128], "color": "orange"}
// (a flag also names its country: {"kind": "flag", "code": "DE"}).
// Some kinds carry data the game needs beside the picture (the nine-slice border of a
// panel, the pixels per unit and outline of a cell picture); it goes to a JSON file of
// the same name.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Color.h"

namespace tools {

struct SpriteRequest {
    std::string kind;
    int width = 128, height = 128;
    Color color = palette::Orange;
    std::string code{};  // a flag's country code, two capital letters
};

struct SpriteArt {
    Canvas canvas;
    nlohmann::json meta;  // null: no side file
};

// Throws std::runtime_error naming the field for a bad entry or an unknown kind.
SpriteRequest ParseSpriteRequest(const nlohmann::json& entry);
SpriteArt PaintSprite(const SpriteRequest& request);
std::vector<std::string> SpriteKinds();

// The cell pictures share one frame: hexagons 128 px corner to corner (one world unit
// at 128 pixels per unit), centred on a 160 × 144 canvas that leaves room for strokes
// and shadows.
constexpr int kCellCanvasWidth = 160, kCellCanvasHeight = 144, kCellPixelsPerUnit = 128;

}  // namespace tools
