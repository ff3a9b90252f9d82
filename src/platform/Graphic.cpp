/*
 * Collects interface geometry into batches and finds the graphics under a pointer. UiMesh appends
 * vertices and indices to its last batch, starting a new one when the texture changes. For a
 * pointer query, RaycastAll takes the canvases from last to first, and Raycaster walks each tree
 * in drawing order, carrying the group state downwards. Each canvas's hits are then reversed so
 * that the topmost comes first.
 */
#include "platform/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Mask.h"
#include "platform/RectTransform.h"

namespace engine {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiMesh::BeginBatch(const Texture* texture) {
    // Only the last batch is compared, so textures A, B, A give three batches and the drawing
    // order is kept.
    if (!batches_.empty() && batches_.back().texture == texture) return;
    UiMeshBatch b;
    b.texture = texture;
    b.firstVertex = static_cast<int>(vertices_.size());
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
}

int UiMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    if (batches_.empty()) BeginBatch(nullptr);
    vertices_.push_back({position, color, uv});
    // The index counts from the batch, not the mesh: in a batch with firstVertex 8 that already
    // holds 4 vertices, the new one is stored at 12 and 4 is returned.
    return batches_.back().vertexCount++;
}

// The indices must come from AddVertex calls in the current batch; they are not checked.
void UiMesh::AddTriangle(int a, int b, int c) {
    if (batches_.empty()) BeginBatch(nullptr);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().indexCount += 3;
}

void UiMesh::AddQuad(const UiVertex& v0, const UiVertex& v1, const UiVertex& v2, const UiVertex& v3) {
    UiVertex q[4] = {v0, v1, v2, v3};
    AddConvexPolygon(q, 4);
}

void UiMesh::AddConvexPolygon(const UiVertex* v, int count) {
    if (count < 3) return;
    int first = AddVertex(v[0].position, v[0].color, v[0].uv);
    for (int i = 1; i < count; ++i) AddVertex(v[i].position, v[i].color, v[i].uv);
    // Relies on the vertices above having consecutive indices. Four corners give the triangles 0,
    // 1, 2 and 0, 2, 3, counted from first.
    for (int i = 1; i + 1 < count; ++i) AddTriangle(first, first + i, first + i + 1);
}

float UiMesh::Area() const {
    float area = 0;
    for (const UiMeshBatch& b : batches_) {
        const UiVertex* v = vertices_.data() + b.firstVertex;
        const int* idx = indices_.data() + b.firstIndex;
        for (int i = 0; i + 2 < b.indexCount; i += 3) {
            Vector2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
            // Half the absolute cross product of two edges, so winding does not matter: (0,0),
            // (4,0), (0,3) gives |4 * 3 - 0 * 0| / 2 = 6. Overlapping triangles are each counted
            // in full.
            area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
    }
    return area;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on upwards.
    for (Transform* t = transform(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::StateAt(transform()).alpha; }

bool Graphic::HitTest(Vector2 localPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->GetRect().Contains(localPoint);
}

namespace {

struct Raycaster {
    Vector3 world;
    std::vector<Graphic*>& out;

    // The state is passed by value, so what a group changes here reaches the children but not the
    // siblings.
    void Tree(Transform* t, CanvasGroupState state, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->ActiveInHierarchy()) return;
        Graphic* graphic = nullptr;
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            if (comp == t) continue;  // every object has one; the casts below are the walk's cost
            // A nested canvas with its own sorting ends this branch. The starting canvas is
            // exempt, or its own walk would stop at once.
            if (auto* canvas = dynamic_cast<Canvas*>(comp);
                canvas && !isRoot && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
                return;
            // A mask that misses the point drops the object's own graphic and its whole subtree.
            if (auto* m = dynamic_cast<Mask*>(comp); m && m->IsActiveAndEnabled() && !m->Contains(world)) return;
            if (auto* group = dynamic_cast<CanvasGroup*>(comp); group && group->IsActiveAndEnabled())
                group->Apply(state);
            if (auto* g = dynamic_cast<Graphic*>(comp); g && !graphic && g->IsActiveAndEnabled()) graphic = g;
        }
        // Tested after the loop, so a group listed after the graphic on the same object still
        // counts.
        if (graphic && graphic->RaycastTarget() && state.blocksRaycasts &&
            graphic->HitTest(t->InverseTransformPoint(world)))
            out.push_back(graphic);
        for (size_t i = 0; i < t->Children().size(); ++i) Tree(t->Children()[i], state, false);
    }
};

}  // namespace

void Graphic::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) {
    out.clear();
    static std::vector<Canvas*> canvases;
    Canvas::GetDrawingCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // The hit tests below read rectangles, so the layout is brought up to date first.
        canvas->RootCanvas()->UpdateLayout();
        size_t start = out.size();
        Raycaster caster{canvas->ScreenToWorldPoint(screenPoint), out};
        Transform* parent = canvas->transform()->Parent();
        // Begins with the state above the canvas; groups on the canvas object itself are applied
        // by the walk.
        caster.Tree(canvas->transform(), parent ? CanvasGroup::StateAt(parent) : CanvasGroupState{}, true);
        // Reverses only this canvas's hits: if the first gives A, B and the next C, D, the result
        // is B, A, D, C.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    }
}

}  // namespace engine
