/*
 * Turns a sprite and a rectangle into quads or a fan for the interface mesh. PopulateMesh works
 * out the texture coordinates of the sprite's region, fits the rectangle to the sprite's aspect
 * unless the image is sliced, and passes both to the drawing method for the type. Mapping keeps
 * the whole rectangle, so a method that draws a part of it gets the matching part of the sprite.
 * Sliced and Radial fall back on Simple when there is nothing to cut.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace engine {

// Texture coordinates of the sprite's region, so a point of the drawn rectangle maps
// linearly onto it.
struct Image::Mapping {
    const Texture* texture = nullptr;
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    Rect rect;
    Vector2 UvAt(Vector2 p) const {
        // A rectangle without width or height maps to the region's left or bottom edge instead of
        // dividing by zero.
        float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return {Mathf::Lerp(u0, u1, fx), Mathf::Lerp(vBottom, vTop, fy)};
    }
    UiVertex At(Vector2 p, Color c) const { return {p, c, UvAt(p)}; }
};

namespace {
// Texture sprites only: polygon sprites have no pixels for an interface image to show.
const Texture* TextureOf(const Sprite* sprite) {
    if (!sprite || sprite->IsPolygon() || !sprite->GetTexture()) return nullptr;
    const Texture* t = sprite->GetTexture().get();
    // A texture without size counts as none, which keeps PopulateMesh from dividing by zero.
    return t->Width() > 0 && t->Height() > 0 ? t : nullptr;
}
}  // namespace

void Image::SetNativeSize() {
    const Sprite* s = ActiveSprite().get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSize({s->TextureRect().width / pixelsPerUnitMultiplier_, s->TextureRect().height / pixelsPerUnitMultiplier_});
}

Rect Image::AspectFitted(Rect r) const {
    const Sprite* s = ActiveSprite().get();
    if (!preserveAspect_ || !s || s->TextureRect().height <= 0 || r.height <= 0) return r;
    float spriteAspect = s->TextureRect().width / s->TextureRect().height;
    Vector2 pivot = rectTransform() ? rectTransform()->Pivot() : Vector2{0.5f, 0.5f};
    // The spare space is split by the pivot. A square sprite in a 200 by 100 rectangle becomes 100
    // wide and, with a pivot of 0.5, moves right by 50; a pivot of 0 keeps it at the left.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, float /*pixelsPerUnit*/) {
    // Cleared before the early return, so an image without a RectTransform leaves an empty mesh,
    // not its previous one.
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Sprite* sprite = ActiveSprite().get();
    Mapping map;
    map.texture = TextureOf(sprite);
    if (map.texture) {
        Rect region = sprite->TextureRect();
        float tw = static_cast<float>(map.texture->Width()), th = static_cast<float>(map.texture->Height());
        map.u0 = region.x / tw;
        map.u1 = (region.x + region.width) / tw;
        // The region is measured from the texture's bottom and v from its top, hence the flip: in
        // a texture 256 high, a region at y 64 with height 128 runs from v 0.75 at the bottom to
        // 0.25 at the top.
        map.vBottom = 1 - region.y / th;
        map.vTop = 1 - (region.y + region.height) / th;
    }
    Rect r = rt->GetRect();
    if (type_ != Type::Sliced) r = AspectFitted(r);
    map.rect = r;
    mesh.BeginBatch(map.texture);
    switch (type_) {
        case Type::Simple: Simple(mesh, r, map); break;
        case Type::Sliced: Sliced(mesh, r, map); break;
        case Type::Filled: Filled(mesh, r, map); break;
    }
}

void Image::Simple(UiMesh& mesh, Rect r, const Mapping& map) const {
    Color c = GetColor();
    mesh.AddQuad(map.At(r.Min(), c), map.At({r.x, r.y + r.height}, c), map.At(r.Max(), c),
                 map.At({r.x + r.width, r.y}, c));
}

void Image::Sliced(UiMesh& mesh, Rect r, const Mapping& map) const {
    const Sprite* sprite = ActiveSprite().get();
    SpriteBorder border = sprite ? sprite->Border() : SpriteBorder{};
    if (!map.texture || (border.left <= 0 && border.right <= 0 && border.top <= 0 && border.bottom <= 0)) {
        Simple(mesh, r, map);
        return;
    }
    // Border strips in local units; squeezed evenly when the rectangle is smaller than both.
    float unit = (100.f / sprite->PixelsPerUnit()) / pixelsPerUnitMultiplier_;
    float l = border.left * unit, rt = border.right * unit, b = border.bottom * unit, t = border.top * unit;
    // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, which leaves no middle.
    if (l + rt > r.width && l + rt > 0) { float k = r.width / (l + rt); l *= k; rt *= k; }
    if (b + t > r.height && b + t > 0) { float k = r.height / (b + t); b *= k; t *= k; }
    Rect region = sprite->TextureRect();
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Taken from the unscaled borders, so a squeezed strip still shows all its pixels, only
    // smaller.
    const float us[4] = {map.u0, map.u0 + (map.u1 - map.u0) * border.left / region.width,
                         map.u1 - (map.u1 - map.u0) * border.right / region.width, map.u1};
    const float vs[4] = {map.vBottom, map.vBottom + (map.vTop - map.vBottom) * border.bottom / region.height,
                         map.vTop - (map.vTop - map.vBottom) * border.top / region.height, map.vTop};
    Color c = GetColor();
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            // Skips the cells of a missing border or a squeezed-out middle, which would have no
            // area.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            mesh.AddQuad({{xs[ix], ys[iy]}, c, {us[ix], vs[iy]}},
                         {{xs[ix], ys[iy + 1]}, c, {us[ix], vs[iy + 1]}},
                         {{xs[ix + 1], ys[iy + 1]}, c, {us[ix + 1], vs[iy + 1]}},
                         {{xs[ix + 1], ys[iy]}, c, {us[ix + 1], vs[iy]}});
        }
    }
}

void Image::Filled(UiMesh& mesh, Rect r, const Mapping& map) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) {
        Radial(mesh, r, map);
        return;
    }
    Rect part = r;
    // A quarter fill of a 200 wide image is 50 wide and, from the right, starts at 150. The
    // mapping still covers all 200, so the sprite is cropped, not squashed.
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        if (fillOrigin_ == Origin::Right) part.x = r.x + r.width - part.width;
    } else {
        part.height = r.height * fillAmount_;
        if (fillOrigin_ == Origin::Top) part.y = r.y + r.height - part.height;
    }
    Simple(mesh, part, map);
}

namespace {
// Where a ray from the centre at this angle leaves the rectangle, in the square -1..1.
Vector2 SquareEdge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // The larger component becomes 1: 0° gives (1, 0) and 45° gives the corner (1, 1). Sine and
    // cosine are never both zero, so the division holds.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}
}  // namespace

// The filled part of a 360° sweep is a fan around the centre through the rectangle's
// corners that the sweep passes. Angles are measured in the rectangle's own square, so
// half the amount always covers half the area.
void Image::Radial(UiMesh& mesh, Rect r, const Mapping& map) const {
    if (fillAmount_ >= 1) {
        Simple(mesh, r, map);
        return;
    }
    // Indexed by the numeric value of Origin, so the order here must follow that enum.
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // Bottom, Right, Top, Left
    float start = kStart[static_cast<int>(fillOrigin_)];
    float dir = fillClockwise_ ? -1.f : 1.f;
    float sweep = fillAmount_ * 360.f;
    // Sweep distances of the four corners (45°, 135°, 225°, 315°), in increasing order.
    float corners[4];
    for (int k = 0; k < 4; ++k) {
        // fmod keeps the sign of its input, so negative distances are brought into 0 to 360.
        // Clockwise from the bottom, the top right corner gives -225, which becomes 135...
        // measured as the sweep passes the top left one, and the sorted distances are 45, 135, 225
        // and 315.
        float t = std::fmod(dir * (45.f + 90.f * k - start), 360.f);
        corners[k] = t < 0 ? t + 360.f : t;
    }
    std::sort(corners, corners + 4);
    Vector2 centre = r.Center();
    Vector2 half{r.width / 2, r.height / 2};
    Color c = GetColor();
    auto at = [&](float t) {
        Vector2 e = SquareEdge(start + dir * t);
        return map.At({centre.x + e.x * half.x, centre.y + e.y * half.y}, c);
    };
    // Room for the most points possible: the centre, the start, four corners and the end.
    UiVertex fan[7];
    int n = 0;
    fan[n++] = map.At(centre, c);
    fan[n++] = at(0);
    for (float t : corners)
        if (t > 0 && t < sweep) fan[n++] = at(t);
    fan[n++] = at(sweep);
    mesh.AddConvexPolygon(fan, n);
}

}  // namespace engine
