/*
 * Builds, reduces, measures and cuts convex polygons. Nearly everything rests on the sign of
 * Cross, which tells the side of an edge a point lies on. Where either winding is accepted, the
 * sign of SignedArea is multiplied in so that inside is never negative. ClipConvex runs ClipByEdge
 * once per clip edge, each pass reading the previous pass's result.
 */
#include "platform/Polygon.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// Twice the signed area of the triangle o, a, b, positive when b is left of o→a with y up: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Adding 0.5 makes the cast round to nearest: halfway from 0 to 255 gives 128.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); }

DrawVertex LerpVertex(const DrawVertex& a, const DrawVertex& b, float t) {
    DrawVertex v;
    v.position = Vector2::Lerp(a.position, b.position, t);
    v.uv = Vector2::Lerp(a.uv, b.uv, t);
    v.r = LerpByte(a.r, b.r, t);
    v.g = LerpByte(a.g, b.g, t);
    v.b = LerpByte(a.b, b.b, t);
    v.a = LerpByte(a.a, b.a, t);
    return v;
}

// Cuts poly by the half plane left of (sign > 0) or right of the edge a→b.
int ClipByEdge(const DrawVertex* in, int n, Vector2 a, Vector2 b, float sign, DrawVertex* out) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const DrawVertex& cur = in[i];
        const DrawVertex& next = in[(i + 1) % n];
        float dc = sign * Cross(a, b, cur.position);
        float dn = sign * Cross(a, b, next.position);
        if (dc >= 0) out[count++] = cur;
        // The signed distances give the crossing point: dc = 3 and dn = -1 give t = 0.75. The
        // divisor cannot be zero, as only one of the two is negative.
        if ((dc >= 0) != (dn >= 0)) out[count++] = LerpVertex(cur, next, dc / (dc - dn));
    }
    return count;
}
}  // namespace

std::vector<Vector2> Polygon::ConvexHull(std::vector<Vector2> points) {
    // Both the removal of duplicates and the two hull passes need this order.
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Walks back from the second-last point for the upper chain. The bound lower keeps it from
    // popping points of the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the repeat is dropped.
    hull.resize(k - 1);
    return hull;
}

void Polygon::Simplify(std::vector<Vector2>& convex, int maxPoints) {
    // The corner whose removal loses the least area goes first.
    while (static_cast<int>(convex.size()) > std::max(3, maxPoints)) {
        size_t n = convex.size(), best = 0;
        float bestArea = 0;
        for (size_t i = 0; i < n; ++i) {
            float area = std::fabs(Cross(convex[(i + n - 1) % n], convex[i], convex[(i + 1) % n]));
            if (i == 0 || area < bestArea) {
                bestArea = area;
                best = i;
            }
        }
        convex.erase(convex.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

float Polygon::SignedArea(const Vector2* points, int count) {
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool Polygon::Contains(const Vector2* convex, int count, Vector2 p) {
    if (count < 3) return false;
    float sign = SignedArea(convex, count) >= 0 ? 1.f : -1.f;
    for (int i = 0; i < count; ++i)
        if (sign * Cross(convex[i], convex[(i + 1) % count], p) < 0) return false;
    return true;
}

Bounds Polygon::BoxAround(const Vector3* points, int count) {
    Vector3 lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y), std::min(lo.z, points[i].z)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y), std::max(hi.z, points[i].z)};
    }
    return {(lo + hi) / 2, hi - lo};
}

int Polygon::ClipConvex(const DrawVertex* in, int n, const Vector2* clip, int clipCount, DrawVertex* out) {
    // Each edge adds at most one vertex to a convex polygon, so n + clipCount bounds every pass.
    if (n < 3 || clipCount < 3 || n + clipCount > kMaxClipped) return 0;
    std::array<DrawVertex, kMaxClipped> scratch;
    float sign = SignedArea(clip, clipCount) >= 0 ? 1.f : -1.f;
    // Alternate between the two buffers so the last pass lands in out.
    DrawVertex* buffers[2] = {(clipCount % 2) ? out : scratch.data(), (clipCount % 2) ? scratch.data() : out};
    std::copy(in, in + n, buffers[1]);
    int count = n;
    for (int e = 0; e < clipCount && count > 0; ++e) {
        const DrawVertex* src = buffers[(e + 1) % 2];
        DrawVertex* dst = buffers[e % 2];
        count = ClipByEdge(src, count, clip[e], clip[(e + 1) % clipCount], sign, dst);
    }
    return count;
}

}  // namespace engine
