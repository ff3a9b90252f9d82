/*
 * Builds the moving highlight as two quads that meet on the band's centre line, each fading from
 * the bright colour there to zero alpha at the outer edge. Play rewinds the clock, Update advances
 * it, and ModifyMesh reads it through Progress, so the band's place depends on elapsed time and
 * not on how often the mesh is rebuilt.
 */
#include "platform/ShineEffect.h"

#include <cmath>

#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace engine {
namespace {

UiVertex LerpVertex(const UiVertex& a, const UiVertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// Keeps the part of a convex polygon on the inner side of one edge of a rectangle
// (axis 0 = x, 1 = y; keepAbove chooses the side). A quad cut by four edges stays within 8.
int ClipAgainst(const UiVertex* in, int n, UiVertex* out, int axis, float edge, bool keepAbove) {
    auto inside = [&](const UiVertex& v) {
        float c = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? c >= edge : c <= edge;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        // One end inside and the other outside means ca and cb differ, so the division is defined.
        // From x = -2 to x = 6 with the edge at 0, t = 2 / 8 = 0.25.
        if (ia != ib) {
            float ca = axis == 0 ? a.position.x : a.position.y;
            float cb = axis == 0 ? b.position.x : b.position.y;
            out[m++] = LerpVertex(a, b, (edge - ca) / (cb - ca));
        }
    }
    return m;
}

void AddClipped(UiMesh& mesh, const UiVertex (&quad)[4], Rect r) {
    UiVertex a[8], b[8];
    // The cuts swap between two buffers because a pass reads its input while writing its output.
    // The fourth ends in b.
    int n = ClipAgainst(quad, 4, a, 0, r.x, true);
    n = ClipAgainst(a, n, b, 0, r.x + r.width, false);
    n = ClipAgainst(b, n, a, 1, r.y, true);
    n = ClipAgainst(a, n, b, 1, r.y + r.height, false);
    mesh.AddConvexPolygon(b, n);
}

}  // namespace

void ShineEffect::Play(float duration) {
    duration_ = duration > 0 ? duration : 1.f;
    time_ = 0;
    playing_ = true;
}

void ShineEffect::Update() {
    if (!playing_) return;
    time_ += Time::UnscaledDeltaTime();
    if (time_ >= duration_) playing_ = false;
}

void ShineEffect::ModifyMesh(UiMesh& mesh, const Graphic& graphic) {
    RectTransform* rt = graphic.rectTransform();
    if (!playing_ || !rt) return;
    Rect r = rt->GetRect();
    float band = width_ * r.width;
    float lean = std::tan(slant_ * Mathf::Deg2Rad) * r.height;
    // The band's centre travels from fully left of the graphic to fully right of it.
    float travel = r.width + band + std::fabs(lean);
    // For r.x = 0, width 200, band 50 and lean 36, the centre runs from -43 to 243, just enough to
    // hide the slanted corners at both ends.
    float cx = r.x - (band + std::fabs(lean)) / 2 + travel * Progress();
    float bottom = r.y, top = r.y + r.height;
    float shift = lean / 2;
    Color bright = color_.WithAlpha(color_.a * graphic.Alpha());
    Color clear = bright.WithAlpha(0);
    auto column = [&](float x, float y, Color c) { return UiVertex{{x + (y == top ? shift : -shift), y}, c, {}}; };
    float x0 = cx - band / 2, x2 = cx + band / 2;
    mesh.BeginBatch(nullptr);
    const UiVertex left[4] = {column(x0, bottom, clear), column(x0, top, clear), column(cx, top, bright),
                              column(cx, bottom, bright)};
    const UiVertex right[4] = {column(cx, bottom, bright), column(cx, top, bright), column(x2, top, clear),
                               column(x2, bottom, clear)};
    AddClipped(mesh, left, r);
    AddClipped(mesh, right, r);
}

}  // namespace engine
