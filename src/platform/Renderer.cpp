/*
 * Turns the registered cameras, sprite renderers and draw sources into a draw list. For each
 * camera, DrawWorld projects the masks, sorts the renderers and adds their shapes, cut by masks
 * where asked. BuildFrame draws all cameras by depth and then every source on top; BuildCamera
 * draws one camera with only the sources bound to it. All of them share one static State, whose
 * working lists are refilled as they go, so builds must not overlap.
 */
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Polygon.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"

namespace engine {

namespace {
struct SortItem {
    int order;
    float z;
    int sequence;
    const SpriteRenderer* renderer;
};

// A mask's outline in target pixels, with its box for a quick reject.
struct MaskShape {
    // The outline is count points of State::maskPoints starting at first. An index is kept because
    // the vector may move while it grows.
    int first = 0;
    int count = 0;
    Vector2 lo, hi;
};

// (ancestor, mask) for every ancestor of every mask, sorted by ancestor: a renderer's
// mask scope is the first of its own ancestors found here.
struct MaskLink {
    const Transform* ancestor;
    int mask;
    // Ordering by mask within an ancestor keeps each ancestor's links together and lets a search
    // for mask -1 land on the first of them.
    bool operator<(const MaskLink& o) const { return ancestor < o.ancestor || (ancestor == o.ancestor && mask < o.mask); }
};

// The first three lists hold the registered objects as plain pointers, in joining order, and an
// object must be removed before it dies. The others are working storage, kept between frames so
// that their capacity is reused.
struct State {
    std::vector<Camera*> cameras;
    std::vector<SpriteRenderer*> renderers;
    std::vector<IDrawSource*> sources;
    std::vector<Camera*> cameraOrder;
    std::vector<SortItem> items;
    std::vector<IDrawSource*> sourceOrder;
    std::vector<MaskShape> masks;
    std::vector<Vector2> maskPoints;
    std::vector<MaskLink> links;
};

State& S() {
    static State state;
    return state;
}

// A repeated registration changes nothing, so an object is not drawn twice and keeps its place in
// the order.
template <class T> void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Projects every mask for this camera and rebuilds the links. The points are in target pixels, so
// this must run again for each camera, after its target size is set.
void PrepareMasks(const Camera& camera) {
    State& s = S();
    s.masks.clear();
    s.maskPoints.clear();
    s.links.clear();
    const auto& all = SpriteMask::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Vector3 world[Polygon::kMaxOutline];
        int count = all[i]->WorldOutline(world, Polygon::kMaxOutline);
        MaskShape shape;
        shape.first = static_cast<int>(s.maskPoints.size());
        shape.count = count;
        for (int k = 0; k < count; ++k) s.maskPoints.push_back(camera.WorldToTarget(world[k]));
        if (count > 0) {
            shape.lo = shape.hi = s.maskPoints[static_cast<size_t>(shape.first)];
            for (int k = 1; k < count; ++k) {
                Vector2 p = s.maskPoints[static_cast<size_t>(shape.first + k)];
                shape.lo = {std::min(shape.lo.x, p.x), std::min(shape.lo.y, p.y)};
                shape.hi = {std::max(shape.hi.x, p.x), std::max(shape.hi.y, p.y)};
            }
        }
        // Added even when the outline is empty, because links refer to masks by their index in
        // SpriteMask::All().
        s.masks.push_back(shape);
        // An outline of fewer than three points encloses nothing. Without links it cannot become a
        // scope either, so renderers near it look further up.
        if (count < 3) continue;
        for (const Transform* t = all[i]->transform(); t; t = t->Parent())
            s.links.push_back({t, static_cast<int>(i)});
    }
    std::sort(s.links.begin(), s.links.end());
}

// The links of the renderer's mask scope, as a range.
std::pair<const MaskLink*, const MaskLink*> MaskScope(const SpriteRenderer& renderer) {
    const auto& links = S().links;
    // Climbs from the renderer's own transform to the nearest one with a mask at or below it. If a
    // board holds a mask and a group with a sprite, the sprite finds nothing on itself or the
    // group, then finds the mask's link on the board.
    for (const Transform* t = renderer.transform(); t; t = t->Parent()) {
        auto lo = std::lower_bound(links.begin(), links.end(), MaskLink{t, -1});
        if (lo != links.end() && lo->ancestor == t) {
            auto hi = lo;
            while (hi != links.end() && hi->ancestor == t) ++hi;
            // The end is computed from lo because hi may be the vector's end, which must not be
            // dereferenced.
            return {&*lo, &*lo + (hi - lo)};
        }
    }
    // An empty range makes DrawMasked add nothing: a renderer visible only inside masks stays
    // hidden when it has none.
    return {nullptr, nullptr};
}

// Boxes that merely touch count as overlapping, which costs a needless cut at worst.
bool Overlaps(Vector2 lo, Vector2 hi, Vector2 lo2, Vector2 hi2) {
    return lo.x <= hi2.x && lo2.x <= hi.x && lo.y <= hi2.y && lo2.y <= hi.y;
}

// Cuts the whole shape by each mask of the scope separately and adds each piece, so the sprite
// shows in the union of the masks, not in their intersection.
void DrawMasked(const SpriteRenderer& renderer, const Texture* texture, const DrawVertex* shape, int n,
                Vector2 lo, Vector2 hi, DrawList& list) {
    State& s = S();
    auto [first, last] = MaskScope(renderer);
    DrawVertex clipped[Polygon::kMaxClipped];
    for (const MaskLink* link = first; link != last; ++link) {
        const MaskShape& mask = s.masks[static_cast<size_t>(link->mask)];
        if (!Overlaps(lo, hi, mask.lo, mask.hi)) continue;
        // Shape and mask have at most 64 points each, so their sum of 128 stays within the 136
        // that ClipConvex accepts.
        int count = Polygon::ClipConvex(shape, n, &s.maskPoints[static_cast<size_t>(mask.first)], mask.count, clipped);
        list.AddConvexPolygon(texture, clipped, count);
    }
}

// Projects the sprite's outline to target pixels, skips it when it is invisible or outside the
// target, and adds it whole or through DrawMasked.
void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, int width, int height, DrawList& list) {
    const Sprite* sprite = renderer.GetSprite().get();
    Color color = renderer.GetColor();
    if (!sprite || color.a <= 0) return;
    Vector3 world[Polygon::kMaxOutline];
    int n = renderer.WorldShape(world, Polygon::kMaxOutline);
    if (n < 3) return;
    // World and local points are paired by index, so WorldShape must return its points in the
    // order of DrawShape.
    const auto& local = sprite->DrawShape();
    DrawVertex shape[Polygon::kMaxOutline];
    // Starts inside out, so that the first point sets both corners.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < n; ++i) {
        Vector2 p = camera.WorldToTarget(world[i]);
        shape[i] = DrawVertex::Make(p, color, sprite->UvAt(local[static_cast<size_t>(i)]));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!Overlaps(lo, hi, {0, 0}, {static_cast<float>(width), static_cast<float>(height)})) return;
    // Flat polygons need no texture lookup; the software raster fills them much faster.
    const Texture* texture = sprite->IsPolygon() ? nullptr : sprite->GetTexture().get();
    if (renderer.MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask)
        DrawMasked(renderer, texture, shape, n, lo, hi, list);
    else
        list.AddConvexPolygon(texture, shape, n);
}

// Lowest draw order first; equal orders keep the order they joined in.
void SortSources() {
    State& s = S();
    // Sorts a copy, because the order of sources itself is the tie-break and must survive.
    s.sourceOrder.assign(s.sources.begin(), s.sources.end());
    std::sort(s.sourceOrder.begin(), s.sourceOrder.end(), [&](IDrawSource* a, IDrawSource* b) {
        if (a->DrawOrder() != b->DrawOrder()) return a->DrawOrder() < b->DrawOrder();
        return std::find(s.sources.begin(), s.sources.end(), a) < std::find(s.sources.begin(), s.sources.end(), b);
    });
}

void DrawWorld(const Camera& camera, DrawList& list, int width, int height) {
    State& s = S();
    // WorldToTarget has to map to this target before masks and sprites are projected.
    camera.SetTargetSize(width, height);
    // Without a clear, the camera draws over whatever earlier cameras put in the list.
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) list.AddClear(camera.BackgroundColor());
    PrepareMasks(camera);
    s.items.clear();
    for (size_t i = 0; i < s.renderers.size(); ++i) {
        const SpriteRenderer* r = s.renderers[i];
        s.items.push_back({r->SortingOrder(), r->transform()->Position().z, static_cast<int>(i), r});
    }
    std::sort(s.items.begin(), s.items.end(), [](const SortItem& a, const SortItem& b) {
        if (a.order != b.order) return a.order < b.order;
        // Within one sorting order the greater z is drawn first, so z 0 covers z 5. Equal z falls
        // back to joining order, which keeps the result the same from frame to frame.
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    for (const SortItem& item : s.items) DrawSprite(*item.renderer, camera, width, height, list);
    camera.SetTargetSize(0, 0);  // back to the screen
}
}  // namespace

void Renderer::AddDrawSource(IDrawSource* source) { AddOnce(S().sources, source); }
void Renderer::RemoveDrawSource(IDrawSource* source) { std::erase(S().sources, source); }
void Renderer::AddCamera(Camera* camera) { AddOnce(S().cameras, camera); }
void Renderer::RemoveCamera(Camera* camera) { std::erase(S().cameras, camera); }
void Renderer::AddSpriteRenderer(SpriteRenderer* renderer) { AddOnce(S().renderers, renderer); }
void Renderer::RemoveSpriteRenderer(SpriteRenderer* renderer) { std::erase(S().renderers, renderer); }
const std::vector<Camera*>& Renderer::Cameras() { return S().cameras; }

void Renderer::BuildCamera(const Camera& camera, DrawList& list, int width, int height) {
    State& s = S();
    int screenWidth = Screen::Width(), screenHeight = Screen::Height();
    float pixelScale = Screen::PixelScale();
    // Anything that asks Screen for its size during this build sees the target's size. The old
    // size is put back at the end, so an early return added in between must restore it too.
    Screen::SetSize(width, height, pixelScale);
    list.Clear();
    DrawWorld(camera, list, width, height);
    SortSources();
    RenderContext context{width, height};
    for (IDrawSource* source : s.sourceOrder)
        if (source->DrawCamera() == &camera) source->Emit(list, context);
    Screen::SetSize(screenWidth, screenHeight, pixelScale);
}

void Renderer::BuildFrame(DrawList& list, int width, int height) {
    State& s = S();
    list.Clear();
    s.cameraOrder.assign(s.cameras.begin(), s.cameras.end());
    // Stable by enabling order among equal depths, without stable_sort's buffer.
    std::sort(s.cameraOrder.begin(), s.cameraOrder.end(), [&](const Camera* a, const Camera* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        return std::find(s.cameras.begin(), s.cameras.end(), a) < std::find(s.cameras.begin(), s.cameras.end(), b);
    });
    // With no camera nothing else would clear the target, and the sources would draw over the
    // previous contents.
    if (s.cameraOrder.empty()) list.AddClear(Color::Black());
    for (const Camera* camera : s.cameraOrder) DrawWorld(*camera, list, width, height);
    SortSources();
    RenderContext context{width, height};
    // Unlike BuildCamera, this emits each source once whatever its DrawCamera is, after all
    // cameras, so sources cover every sprite.
    for (IDrawSource* source : s.sourceOrder) source->Emit(list, context);
}

}  // namespace engine
