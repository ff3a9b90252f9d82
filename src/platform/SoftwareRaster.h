#pragma once
// SoftwareRaster: the engine's own rasteriser for draw lists, into RGBA pixels in memory.
// It is what the headless target and a software window draw with. Triangles cover the
// pixels whose centres lie inside them (left and top edges in, right and bottom edges
// out, so shapes that share an edge neither overlap nor leave a gap); textures are
// sampled at the nearest texel and tinted by the vertex colours; everything blends with
// straight alpha ("over"). Every pixel is computed from the triangle alone, never from
// where a span began, so a frame drawn in parts (only its damaged rectangles) has the
// same pixels as the frame drawn whole. What an opaque rectangle (a full-screen fade, a
// clear) covers whole is not drawn beneath it.
#include "platform/DrawList.h"
#include "platform/PixelBuffer.h"

namespace engine {

class SoftwareRaster {
public:
    // Draws the primitives of list that touch area, in order, cut to area and to their clips.
    static void Draw(const DrawList& list, const ClipRect& area, PixelBuffer& target);
};

}  // namespace engine
