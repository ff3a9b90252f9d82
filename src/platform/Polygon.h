#pragma once
// Polygon: the convex-polygon geometry that sprites and masks share. A masked renderer is
// drawn as its shape cut by each mask's convex outline (Sutherland–Hodgman), so the cut
// runs on fixed buffers and never allocates.
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"

namespace engine {

class Polygon {
public:
    // Outlines longer than this are simplified, so a cut fits the fixed buffers.
    static constexpr int kMaxOutline = 64;
    static constexpr int kMaxClipped = 2 * kMaxOutline + 8;

    // Convex hull, counter-clockwise, without collinear points.
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
    // Drops the corners that matter least until at most maxPoints remain.
    static void Simplify(std::vector<Vector2>& convex, int maxPoints);
    // Positive for counter-clockwise points (y up).
    static float SignedArea(const Vector2* points, int count);
    static bool Contains(const Vector2* convex, int count, Vector2 p);
    // The axis-aligned box around count (> 0) points.
    static Bounds BoxAround(const Vector3* points, int count);

    // Cuts the convex polygon `in` by the convex polygon `clip` (either winding); colour and
    // texture coordinates are interpolated along cut edges. out must hold kMaxClipped
    // vertices and n + clipCount must not exceed kMaxClipped. Returns out's vertex count.
    static int ClipConvex(const DrawVertex* in, int n, const Vector2* clip, int clipCount, DrawVertex* out);
};

}  // namespace engine
