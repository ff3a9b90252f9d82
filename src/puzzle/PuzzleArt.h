#pragma once
// The pictures of the puzzle's views: tiles, locked tiles, blank cells, cell masks and
// edge outlines for each grid shape. Drawn art from the content folder where it exists,
// the engine's flat polygons otherwise.
#include <array>
#include <memory>

namespace engine {
class Sprite;
}

namespace puzzle {

struct PuzzleArt {
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    // One set per shape: hexagon, square, up triangle, down triangle.
    struct Shape {
        SpritePtr tile;     // board cell
        SpritePtr locked;   // blocked cell
        SpritePtr blank;    // tray slot and drop preview
        SpritePtr mask;     // the cell's outline, for the picture
        SpritePtr slot;     // the outline of a tray slot
        SpritePtr shadow;   // soft shadow under a piece cell
    };
    Shape hexa, square, triangleUp, triangleDown;
    // The six hexagon edges in the order of the hexagon neighbour list:
    // upper left, lower left, upper right, lower right, top, bottom.
    std::array<SpritePtr, 6> edges;
    // The hexagon pictures are drawn art (already coloured) rather than flat shapes that
    // the views tint.
    bool drawn = false;

    static const PuzzleArt& Get();
};

}  // namespace puzzle
