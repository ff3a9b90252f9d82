#pragma once
// Pictures: the level pictures, one theme per pack, each picture decided by its seed.
// The default is 900 × 1100 (portrait, like most boards); a level asks for the aspect of
// its board and gets a picture of about the same area in that shape, so the board shows
// nearly all of it. The composition scales with the size. Thumbnails are square crops of
// the middle of the default picture with rounded corners.
#include <cstdint>
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace tools {

constexpr int kPictureWidth = 900, kPictureHeight = 1100, kThumbnailSize = 320;

struct PictureSize {
    int width, height;
};

std::vector<std::string> ThemeNames();
// Width over height; throws std::runtime_error outside 0.25 .. 4.
PictureSize SizeForAspect(double aspect);
bool HasTheme(const std::string& theme);
// Throws std::runtime_error for an unknown theme.
Canvas RenderPicture(const std::string& theme, std::uint64_t seed, int width = kPictureWidth,
                     int height = kPictureHeight);
Canvas RenderThumbnail(const std::string& theme, std::uint64_t seed, int size = kThumbnailSize);

}  // namespace tools
