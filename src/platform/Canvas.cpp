/*
 * Lays trees of interface elements over the screen or a camera's view and turns them into
 * triangles. Enabling a canvas puts it in a shared list and makes it a draw source for the
 * renderer. Emit first brings the root's layout up to date, then builds one transform from canvas
 * world space to target pixels and walks the tree with an Emitter. The root's last applied
 * placement also serves both point conversions, so they answer for the latest layout, not for a
 * screen size that changed since.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace engine {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextSequence = 0;

// What a walk over one canvas needs, kept between frames so the build allocates nothing.
struct EmitScratch {
    UiMesh mesh;
    std::vector<DrawVertex> vertices;
};
// Shared by all canvases and refilled for each graphic, so pointers into these buffers are good
// only until the next graphic is emitted.
EmitScratch& Scratch() {
    static EmitScratch scratch;
    return scratch;
}

struct Emitter {
    DrawList& list;
    Affine toTarget;  // canvas world space to target pixels
    float pixelsPerUnit;

    void Tree(Transform* t, CanvasGroupState state, bool isRoot);
    void EmitGraphic(Graphic& graphic, float groupAlpha);
    ClipRect ClipOf(const RectTransform& rt) const;
};

// A clip is an upright pixel rectangle, so a rotated mask clips to the box around its corners.
ClipRect Emitter::ClipOf(const RectTransform& rt) const {
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3 c : corners) {
        Vector3 p = toTarget.Apply(c);
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    // Both edges are rounded and the size is their difference, so rectangles that share an edge
    // meet without a gap or overlap. Edges at 10.4 and 20.6 give x = 10 and width 11, and a
    // neighbour starting at 20.6 begins at 21.
    int ix = static_cast<int>(std::floor(x0 + 0.5f)), iy = static_cast<int>(std::floor(y0 + 0.5f));
    return {ix, iy, std::max(0, static_cast<int>(std::floor(x1 + 0.5f)) - ix),
            std::max(0, static_cast<int>(std::floor(y1 + 0.5f)) - iy)};
}

void Emitter::EmitGraphic(Graphic& graphic, float groupAlpha) {
    if (groupAlpha <= 0) return;
    EmitScratch& s = Scratch();
    graphic.PopulateMesh(s.mesh, pixelsPerUnit);
    // Effects run in component order, each on the mesh the one before it left. They run before the
    // transform below, so they work in the graphic's local space.
    for (auto& c : graphic.gameObject()->Components())
        if (auto* effect = dynamic_cast<MeshEffect*>(c.get()); effect && effect->IsActiveAndEnabled())
            effect->ModifyMesh(s.mesh, graphic);
    Affine m = toTarget * graphic.transform()->LocalToWorld();
    s.vertices.clear();
    for (const UiVertex& v : s.mesh.Vertices()) {
        Color c = v.color;
        c.a *= groupAlpha;
        s.vertices.push_back(DrawVertex::Make(m.Apply(Vector3(v.position)), c, v.uv));
    }
    for (const UiMeshBatch& b : s.mesh.Batches()) {
        if (b.indexCount <= 0) continue;
        list.AddTriangles(b.texture, s.vertices.data() + b.firstVertex, b.vertexCount,
                          s.mesh.Indices().data() + b.firstIndex, b.indexCount);
    }
}

// Draws an object before its children, so children cover their parents and later siblings cover
// earlier ones. The state is passed by value, so a group affects its own subtree and not its
// siblings. An inactive object ends the walk for everything below it.
void Emitter::Tree(Transform* t, CanvasGroupState state, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    for (auto& c : go->Components()) {
        Component* comp = c.get();
        if (comp == t) continue;  // every object has one; the casts below are the walk's cost
        // isRoot keeps the canvas being emitted from ending its own walk here.
        if (auto* canvas = dynamic_cast<Canvas*>(comp); canvas && !isRoot && canvas->IsActiveAndEnabled() &&
                                                          canvas->OverrideSorting())
            return;  // draws on its own, by its own order
        if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->IsActiveAndEnabled()) group->Apply(state);
        // The first active graphic wins, while for masks the last one does. Drawing waits until
        // the loop ends, so a group listed after the graphic still fades it.
        if (auto* g = dynamic_cast<Graphic*>(comp); g && !graphic && g->IsActiveAndEnabled()) graphic = g;
        if (auto* m = dynamic_cast<Mask*>(comp); m && m->IsActiveAndEnabled()) mask = m;
    }
    if (graphic && (!mask || mask->ShowMaskGraphic())) EmitGraphic(*graphic, state.alpha);
    // Pushed after the object's own graphic, so the mask clips its children but not itself. The
    // pop below tests the same condition to keep the clip stack balanced.
    if (mask && mask->rectTransform()) list.PushClip(ClipOf(*mask->rectTransform()));
    for (size_t i = 0; i < t->Children().size(); ++i) Tree(t->Children()[i], state, false);
    if (mask && mask->rectTransform()) list.PopClip();
}

}  // namespace

Camera* Canvas::WorldCamera() const { return camera_.Get(); }
void Canvas::SetWorldCamera(Camera* camera) { camera_ = camera; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Goes all the way up and keeps the last enabled canvas found, which is the topmost. Disabled
// canvases above are passed over, and a canvas with none above is its own root.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }
bool Canvas::DrawsOnItsOwn() const { return overrideSorting_ || IsRootCanvas(); }

// A camera canvas draws with its camera, so it is hidden while that camera is off.
bool Canvas::IsShown() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceCamera || !root->camera_) return true;
    return root->camera_->IsActiveAndEnabled();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Only the root's scaler counts. The root is its own root, so this recursion goes one step at
    // most.
    if (root != this) return root->ScaleFactor();
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Canvas::Placement Canvas::ComputePlacement() const {
    Placement p;
    p.screen = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    p.scale = ScaleFactor();
    // The overlay case: one world unit per pixel and the centre at half the screen, so world
    // positions equal screen pixels.
    p.center = {p.screen.x / 2, p.screen.y / 2, 0};
    Camera* camera = camera_.Get();
    if (renderMode_ == RenderMode::ScreenSpaceCamera && camera && p.screen.y > 0) {
        p.center = camera->transform()->Position();
        // The view's height spread over the screen's height: an orthographic size of 5 on 1920
        // pixels gives 10 / 1920, about 0.0052 units per pixel.
        p.unitsPerPixel = 2 * camera->OrthographicSize() / p.screen.y;
    }
    return p;
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !IsRootCanvas()) return;
    Placement p = ComputePlacement();
    // Checked against the transform too: re-parenting may have moved the root since.
    float worldScale = p.unitsPerPixel * p.scale;
    // The position tolerance grows with the distance from the origin, as float precision gets
    // coarser there.
    bool inPlace = Vector3::Distance(rt->Position(), p.center) <= 1e-4f * (1 + p.center.Magnitude()) &&
                   Mathf::Approximately(rt->LossyScale().x, worldScale);
    if (hasApplied_ && p == applied_ && inPlace) return;
    applied_ = p;
    hasApplied_ = true;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Divided by the scale here and multiplied by it in the local scale below: 1080 × 1920 at
    // scale 2 is 540 × 960 canvas units that still cover the whole screen.
    rt->SetSizeDelta(p.screen / p.scale);
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    rt->SetRotationZ(0);
    // Dividing by the parent's scale makes the world scale come out as worldScale under any
    // non-zero parent. A zero parent scale cannot be cancelled, so the value is used as it is.
    rt->SetLocalScale({parentScale.x != 0 ? worldScale / parentScale.x : worldScale,
                       parentScale.y != 0 ? worldScale / parentScale.y : worldScale, 1});
    rt->SetPosition(p.center);
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    const Canvas* root = RootCanvas();
    if (!root->hasApplied_) return world;
    const Placement& p = root->applied_;
    return Vector2{world.x - p.center.x, world.y - p.center.y} / p.unitsPerPixel + p.screen / 2;
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    const Canvas* root = RootCanvas();
    if (!root->hasApplied_) return screen;
    const Placement& p = root->applied_;
    Vector2 w = (screen - p.screen / 2) * p.unitsPerPixel;
    return {w.x + p.center.x, w.y + p.center.y, p.center.z};
}

void Canvas::GetDrawingCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases())
        if (c->DrawsOnItsOwn() && c->IsShown()) out.push_back(c);
    // Each enabling takes a new sequence number, so ties have a fixed order although std::sort is
    // not stable. Re-enabling a canvas moves it behind its equals.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSequence_ < b->enableSequence_;
    });
}

void Canvas::Emit(DrawList& list, const RenderContext& context) {
    if (!DrawsOnItsOwn() || !IsShown()) return;
    // Must come before applied_ is read below, or the frame would be drawn with the placement of
    // an older screen or camera.
    RootCanvas()->UpdateLayout();
    // Screen (origin bottom left) to target (origin top left), after world to screen.
    const Canvas* root = RootCanvas();
    Affine toScreen;
    if (root->hasApplied_) {
        const Placement& p = root->applied_;
        float k = 1 / p.unitsPerPixel;
        // Scales about the placement's centre and moves that centre to mid-screen. With k = 192,
        // centre y = 0 and a height of 1920, world y = 1 lands at 960 + 192 = 1152 from the
        // bottom, which the flip turns into 768 from the top.
        toScreen = {k, 0, 0, k, p.screen.x / 2 - p.center.x * k, p.screen.y / 2 - p.center.y * k, 0};
    }
    Affine flip{1, 0, 0, -1, 0, static_cast<float>(context.height), 0};
    Emitter emitter{list, flip * toScreen, ScaleFactor()};
    Transform* parent = transform()->Parent();
    // Starts from the groups above the parent's level and at it; Tree applies this object's own
    // groups, so StateAt(transform()) would count them twice.
    emitter.Tree(transform(), parent ? CanvasGroup::StateAt(parent) : CanvasGroupState{}, true);
}

void Canvas::OnEnable() {
    enableSequence_ = ++nextSequence;
    EnabledCanvases().push_back(this);
    Renderer::AddDrawSource(this);
    // Laid out at once, so sizes and point conversions are usable before the first Emit.
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    Renderer::RemoveDrawSource(this);
}

}  // namespace engine
