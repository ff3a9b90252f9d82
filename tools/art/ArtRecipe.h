#pragma once
// ArtRecipe: one entry of the art recipes to a finished image. An entry with "kind" is
// an interface sprite (Sprites.h); one with "theme" is a picture:
//   {"path": "Game/Images/Pack01/Level01", "theme": "meadow", "seed": 11, "aspect": 0.9}
//   {"path": "Game/Thumbnails/Pack01", "theme": "meadow", "seed": 3, "thumbnail": true}
// "aspect" (width over height) is optional; without it the picture is 900 × 1100.
#include <nlohmann/json.hpp>

#include "art/Sprites.h"

namespace tools {

// Throws std::runtime_error naming the field for a bad entry.
SpriteArt RenderArtEntry(const nlohmann::json& entry);

}  // namespace tools
