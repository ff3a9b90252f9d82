/*
 * Turns a draw list into pixels, first choosing what can show and then filling it triangle by
 * triangle. Draw cuts the area to the target and starts at the primitive FirstShown picks,
 * DrawTriangle prepares the corners and attribute planes, Fill finds the pixel range of each row,
 * and a span function samples, tints and passes each pixel to Blend. No state is kept between
 * calls. The inner functions do not check the target's bounds: they rely on Draw handing them a
 * clip that lies inside it.
 */
#include "platform/SoftwareRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Texture.h"

namespace engine {

namespace {

// x / 255, rounded, for x in [0, 255 * 255].
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The weights a and 255 - a add up to 255, so each sum stays within the range Div255 accepts.
// Colour 200 at alpha 128 over 100 gives (25600 + 12700) / 255, rounded to 150. Alpha 0 leaves the
// pixel untouched, and 255 replaces it without reading it.
inline void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b), d[3] = 255;
        return;
    }
    uint32_t keep = 255 - a;
    d[0] = static_cast<uint8_t>(Div255(r * a + d[0] * keep));
    d[1] = static_cast<uint8_t>(Div255(g * a + d[1] * keep));
    d[2] = static_cast<uint8_t>(Div255(b * a + d[2] * keep));
    d[3] = static_cast<uint8_t>(a + Div255(d[3] * keep));
}

// An attribute across the triangle as a plane: value = dx * x + dy * y + at0.
struct Plane {
    float dx = 0, dy = 0, at0 = 0;
    float At(float x, float y) const { return dx * x + dy * y + at0; }
};

// A vertex in target pixels, with its colour as floats from 0 to 255 so that it can be
// interpolated like the texture coordinates.
struct Corner {
    float x, y;
    float u, v;  // texels
    float c[4];
};

// Solves for the plane through three corner values. Corners (0,0), (4,0), (0,2) with values 0, 8,
// 2 have area2 = 8, which gives dx = 2, dy = 1, at0 = 0. The area may have either sign, since it
// cancels out, but it must not be zero and must come from the same corner order. Doubles keep the
// differences precise on thin triangles.
Plane MakePlane(const Corner& a, const Corner& b, const Corner& c, float fa, float fb, float fc, double area2) {
    double dx = ((fb - fa) * static_cast<double>(c.y - a.y) - (fc - fa) * static_cast<double>(b.y - a.y)) / area2;
    double dy = ((fc - fa) * static_cast<double>(b.x - a.x) - (fb - fa) * static_cast<double>(c.x - a.x)) / area2;
    return {static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(fa - dx * a.x - dy * a.y)};
}

// Where an edge crosses a row centre y. Endpoints are taken in one fixed order, so the
// two triangles that share an edge see the very same crossing.
struct Edge {
    double x0 = 0, y0 = 0, slope = 0;
    Edge() = default;
    Edge(const Corner& p, const Corner& q) {
        const Corner& lo = (p.y < q.y || (p.y == q.y && p.x < q.x)) ? p : q;
        const Corner& hi = &lo == &p ? q : p;
        x0 = lo.x, y0 = lo.y;
        double dy = static_cast<double>(hi.y) - lo.y;
        // A level edge gets slope 0 only to avoid the division. Fill never picks one for a row,
        // because no row centre lies in its empty y range.
        slope = dy != 0 ? (static_cast<double>(hi.x) - lo.x) / dy : 0;
    }
    double At(double y) const { return x0 + (y - y0) * slope; }
};

// The texel under a coordinate, clamped to the texture (truncation is floor from 0 up).
inline int Texel(float at, int size) { return at <= 0 ? 0 : std::min(static_cast<int>(at), size - 1); }

// What the rows of one triangle share. The u and v planes are set only with a texture and the
// colour planes only when the corners differ in colour; otherwise they stay zero.
struct Triangle {
    Corner a, b, c;  // by y
    const PixelBuffer* texture = nullptr;
    bool uniform = true;  // one colour at every corner
    bool plain = false;   // and that colour is opaque white
    Plane u, v, colour[4];
};

// The common case: a texture drawn as it is (white, opaque tint), texels straight over.
void PlainSpan(const Triangle& t, uint8_t* row, int x0, int x1, float yc) {
    const uint8_t* tex = t.texture->rgba.data();
    const int tw = t.texture->width, th = t.texture->height;
    // The y part of each plane is constant along a row, so it is folded in once, leaving one
    // multiply and one add per pixel.
    float rowU = t.u.dy * yc + t.u.at0, rowV = t.v.dy * yc + t.v.at0;
    for (int x = x0; x < x1; ++x) {
        float xc = static_cast<float>(x) + 0.5f;
        int tx = Texel(t.u.dx * xc + rowU, tw);
        int ty = Texel(t.v.dx * xc + rowV, th);
        const uint8_t* s = tex + (static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)) * 4;
        Blend(row + static_cast<size_t>(x) * 4, s[0], s[1], s[2], s[3]);
    }
}

// Both flags are compile-time, so the pixel loop carries no test for texture or gradient. With
// Uniform set, corner a's colour stands for the whole triangle.
template <bool Textured, bool Uniform>
void Span(const Triangle& t, uint8_t* row, int x0, int x1, float yc) {
    const uint8_t* tex = Textured ? t.texture->rgba.data() : nullptr;
    const int tw = Textured ? t.texture->width : 0, th = Textured ? t.texture->height : 0;
    float rowU = t.u.dy * yc + t.u.at0, rowV = t.v.dy * yc + t.v.at0;
    float rowC[4];
    for (int k = 0; k < 4; ++k) rowC[k] = t.colour[k].dy * yc + t.colour[k].at0;
    uint32_t c[4];
    for (int k = 0; k < 4; ++k) c[k] = static_cast<uint32_t>(t.a.c[k]);
    for (int x = x0; x < x1; ++x) {
        float xc = static_cast<float>(x) + 0.5f;
        // Rounding can carry a plane slightly outside 0..255, and converting a negative float to
        // an unsigned integer is undefined, hence the clamp. The added 0.5 turns truncation into
        // rounding.
        if constexpr (!Uniform)
            for (int k = 0; k < 4; ++k) c[k] = static_cast<uint32_t>(std::clamp(t.colour[k].dx * xc + rowC[k], 0.f, 255.f) + 0.5f);
        uint32_t r = c[0], g = c[1], b = c[2], a = c[3];
        if constexpr (Textured) {
            int tx = Texel(t.u.dx * xc + rowU, tw);
            int ty = Texel(t.v.dx * xc + rowV, th);
            const uint8_t* s = tex + (static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)) * 4;
            if (s[3] == 0) continue;
            // Tinting multiplies alpha as well as colour: texel alpha 128 under tint alpha 128
            // gives 16384 / 255, rounded to 64.
            r = Div255(s[0] * r), g = Div255(s[1] * g), b = Div255(s[2] * b), a = Div255(s[3] * a);
        }
        Blend(row + static_cast<size_t>(x) * 4, r, g, b, a);
    }
}

template <bool Textured, bool Uniform>
void Fill(const Triangle& t, const ClipRect& clip, PixelBuffer& target) {
    // Rows whose centre lies in [a.y, c.y); in each, the pixels whose centre lies in [left, right).
    int y0 = std::max(clip.y, static_cast<int>(std::ceil(t.a.y - 0.5f)));
    int y1 = std::min(clip.y + clip.height, static_cast<int>(std::ceil(t.c.y - 0.5f)));
    // The corners are sorted by y, so the edge from a to c spans every row, while the other side
    // changes from upper to lower at b.
    Edge longEdge(t.a, t.c), upper(t.a, t.b), lower(t.b, t.c);
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        double xl = longEdge.At(yc);
        double xr = yc < t.b.y ? upper.At(yc) : lower.At(yc);
        // The middle corner may lie on either side of the long edge, so left and right are known
        // only after comparing.
        if (xl > xr) std::swap(xl, xr);
        // ceil(e - 0.5) is the first pixel whose centre is at or past e. A span from 2.5 to 5.5
        // gives 2 and 5, so pixels 2, 3 and 4 are filled, and a neighbour starting at 5.5 begins
        // with pixel 5.
        int x0 = std::max(clip.x, static_cast<int>(std::ceil(xl - 0.5)));
        int x1 = std::min(clip.x + clip.width, static_cast<int>(std::ceil(xr - 0.5)));
        if (x0 >= x1) continue;
        uint8_t* row = target.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(target.width) * 4;
        if (Textured && Uniform && t.plain) PlainSpan(t, row, x0, x1, static_cast<float>(yc));
        else Span<Textured, Uniform>(t, row, x0, x1, static_cast<float>(yc));
    }
}

// Texture coordinates become texels here, once per corner: u = 0.5 on a texture 64 wide is 32.
// Without a texture they stay 0.
Corner ToCorner(const DrawVertex& v, const PixelBuffer* texture) {
    Corner c{v.position.x, v.position.y, 0, 0, {float(v.r), float(v.g), float(v.b), float(v.a)}};
    if (texture) c.u = v.uv.x * static_cast<float>(texture->width), c.v = v.uv.y * static_cast<float>(texture->height);
    return c;
}

void DrawTriangle(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const PixelBuffer* texture,
                  const ClipRect& clip, PixelBuffer& target) {
    Triangle t;
    Corner k[3] = {ToCorner(v0, texture), ToCorner(v1, texture), ToCorner(v2, texture)};
    // Sorting by y, then x, lets Fill walk from a down to c and makes the result independent of
    // the winding or the order in which the vertices came.
    std::sort(k, k + 3, [](const Corner& p, const Corner& q) { return p.y < q.y || (p.y == q.y && p.x < q.x); });
    t.a = k[0], t.b = k[1], t.c = k[2];
    double area2 = static_cast<double>(t.b.x - t.a.x) * (t.c.y - t.a.y) - static_cast<double>(t.c.x - t.a.x) * (t.b.y - t.a.y);
    // Corners on one line cover no pixel centre and would divide by zero in MakePlane. Infinite or
    // NaN positions end here too, before they reach a conversion to int.
    if (area2 == 0 || !std::isfinite(area2)) return;
    t.texture = texture;
    for (int i = 0; i < 4; ++i) t.uniform = t.uniform && t.a.c[i] == t.b.c[i] && t.a.c[i] == t.c.c[i];
    // Only a uniform colour allows this early exit: with differing corners, one alpha of 0 says
    // nothing about the rest.
    if (t.uniform && t.a.c[3] == 0) return;
    t.plain = t.uniform && t.a.c[0] == 255 && t.a.c[1] == 255 && t.a.c[2] == 255 && t.a.c[3] == 255;
    if (texture) {
        t.u = MakePlane(t.a, t.b, t.c, t.a.u, t.b.u, t.c.u, area2);
        t.v = MakePlane(t.a, t.b, t.c, t.a.v, t.b.v, t.c.v, area2);
    }
    if (!t.uniform)
        for (int i = 0; i < 4; ++i) t.colour[i] = MakePlane(t.a, t.b, t.c, t.a.c[i], t.b.c[i], t.c.c[i], area2);
    if (texture) {
        if (t.uniform) Fill<true, true>(t, clip, target);
        else Fill<true, false>(t, clip, target);
    } else {
        if (t.uniform) Fill<false, true>(t, clip, target);
        else Fill<false, false>(t, clip, target);
    }
}

// One row is filled pixel by pixel, the others are copies of it.
void Clear(const ClipRect& area, const DrawVertex& c, PixelBuffer& target) {
    const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    auto row = [&](int y) {
        return target.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(area.x)) * 4;
    };
    // The first row is addressed without a check, so the area must be non-empty and inside the
    // target. The pixels are overwritten, alpha included, not blended.
    uint8_t* first = row(area.y);
    for (int x = 0; x < area.width; ++x) std::memcpy(first + static_cast<size_t>(x) * 4, pixel, 4);
    for (int y = area.y + 1; y < area.y + area.height; ++y) std::memcpy(row(y), first, static_cast<size_t>(area.width) * 4);
}

bool Overlaps(const ClipRect& a, const ClipRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const ClipRect& outer, const ClipRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// A clear, or an upright rectangle of two triangles, opaque everywhere, whose pixels take
// every pixel of the area: what was drawn there before it cannot show.
bool Covers(const DrawList& list, const DrawPrimitive& p, const ClipRect& area) {
    const DrawBatch& batch = list.Batches()[static_cast<size_t>(p.batch)];
    // This agrees with Draw, which applies a clear to its whole area without consulting the
    // batch's clip.
    if (batch.clear) return true;
    if (p.indexCount != 6 || (batch.clipped && !Contains(batch.clip, area))) return false;
    if (batch.texture && !batch.texture->IsOpaque()) return false;
    // Indices count from the batch's first vertex, not from the start of the list.
    const DrawVertex* base = list.Vertices().data() + batch.firstVertex;
    const int* index = list.Indices().data() + p.firstIndex;
    float x0 = base[index[0]].position.x, x1 = x0, y0 = base[index[0]].position.y, y1 = y0;
    for (int i = 0; i < 6; ++i) {
        const DrawVertex& v = base[index[i]];
        if (v.a != 255) return false;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // Each triangle on three corners (a corner counts 1 for the right, 2 for the bottom), the
    // two sharing a diagonal.
    int corners[2] = {0, 0};
    // Each corner sets one bit: left top 1, right top 2, left bottom 4, right bottom 8. A point
    // that is not on a corner of the box rules the shape out.
    for (int i = 0; i < 6; ++i) {
        Vector2 q = base[index[i]].position;
        if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
        corners[i / 3] |= 1 << ((q.x == x1 ? 1 : 0) + (q.y == y1 ? 2 : 0));
    }
    // Triangles on corners 0, 1, 2 and 1, 2, 3 give 0b0111 and 0b1110, which share the diagonal
    // 0b0110. Two that share a side, such as 0, 1, 2 and 0, 1, 3, also touch all four corners but
    // leave part of the box bare, so the shared pair must be a diagonal.
    int shared = corners[0] & corners[1];
    bool halves = std::popcount(static_cast<unsigned>(corners[0])) == 3 && std::popcount(static_cast<unsigned>(corners[1])) == 3 &&
                  (corners[0] | corners[1]) == 15 && (shared == 0b1001 || shared == 0b0110);
    return halves && x1 > x0 && y1 > y0 && x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
           x1 >= static_cast<float>(area.x + area.width) && y1 >= static_cast<float>(area.y + area.height);
}

// The last shape that covers the area: drawing starts there.
size_t FirstShown(const DrawList& list, const ClipRect& area) {
    const std::vector<DrawPrimitive>& primitives = list.Primitives();
    // Searching from the end finds the topmost cover first. The result 0 also stands for no cover
    // found, in which case drawing starts at the beginning.
    for (size_t i = primitives.size(); i-- > 0;)
        if (Overlaps(primitives[i].bounds, area) && Covers(list, primitives[i], area)) return i;
    return 0;
}

}  // namespace

void SoftwareRaster::Draw(const DrawList& list, const ClipRect& area, PixelBuffer& target) {
    // Everything below indexes the target through this rectangle, so an area reaching past the
    // edges is cut here first.
    ClipRect inside = area.Intersect({0, 0, target.width, target.height});
    if (inside.width <= 0 || inside.height <= 0) return;
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<int>& indices = list.Indices();
    const std::vector<DrawPrimitive>& primitives = list.Primitives();
    for (size_t i = FirstShown(list, inside); i < primitives.size(); ++i) {
        const DrawPrimitive& p = primitives[i];
        if (!Overlaps(p.bounds, inside)) continue;
        const DrawBatch& batch = list.Batches()[static_cast<size_t>(p.batch)];
        if (batch.clear) {
            Clear(inside, batch.clearColor, target);
            continue;
        }
        ClipRect clip = batch.clipped ? batch.clip.Intersect(inside) : inside;
        if (clip.width <= 0 || clip.height <= 0) continue;
        const PixelBuffer* texture = batch.texture ? &batch.texture->Pixels() : nullptr;
        // An empty buffer has no texel for the clamp in Texel to land on.
        if (texture && texture->Empty()) continue;
        const DrawVertex* base = vertices.data() + batch.firstVertex;
        // Indices are taken in threes and an incomplete last group is dropped: 7 indices draw two
        // triangles.
        for (int i = p.firstIndex; i + 3 <= p.firstIndex + p.indexCount; i += 3)
            DrawTriangle(base[indices[static_cast<size_t>(i)]], base[indices[static_cast<size_t>(i + 1)]],
                         base[indices[static_cast<size_t>(i + 2)]], texture, clip, target);
    }
}

}  // namespace engine
