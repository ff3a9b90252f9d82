#pragma once
// Graphic: the common base of the interface elements that draw (Image, Text). It carries
// the colour (whose alpha the tweens animate), the raycast-target flag, and builds its
// geometry as a UiMesh in the local space of its rectangle. Its canvas walks the tree,
// asks each graphic for its mesh and emits it into the frame's draw list; the event
// system asks RaycastAll which graphics lie under a pointer.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

struct UiVertex {
    Vector2 position;  // local units of the graphic's rectangle
    Color color;
    Vector2 uv;
};

// A run of triangles over one texture; indices count from the batch's first vertex.
struct UiMeshBatch {
    const Texture* texture = nullptr;  // null: untextured
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

// Geometry of one graphic. Cleared and refilled every frame; its storage is kept.
class UiMesh {
public:
    void Clear();
    void BeginBatch(const Texture* texture);
    // Returns the vertex's index within the current batch.
    int AddVertex(Vector2 position, Color color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    // Corners in order around the quad.
    void AddQuad(const UiVertex& v0, const UiVertex& v1, const UiVertex& v2, const UiVertex& v3);
    // A convex polygon as a fan from its first vertex.
    void AddConvexPolygon(const UiVertex* vertices, int count);

    std::vector<UiVertex>& Vertices() { return vertices_; }
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    std::vector<int>& Indices() { return indices_; }
    const std::vector<int>& Indices() const { return indices_; }
    std::vector<UiMeshBatch>& Batches() { return batches_; }
    const std::vector<UiMeshBatch>& Batches() const { return batches_; }
    // Sum of the triangles' areas, in local units.
    float Area() const;

private:
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
    std::vector<UiMeshBatch> batches_;
};

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;
    // Colour alpha times the alpha of every canvas group above, up to a group that ignores
    // its parents.
    float EffectiveAlpha() const;

    // Fills mesh (cleared first) with this graphic's geometry. pixelsPerUnit is the
    // canvas scale, for graphics that render pixels (text).
    virtual void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) = 0;
    // Whether a point in local units hits the graphic; the rectangle by default.
    virtual bool HitTest(Vector2 localPoint) const;

    // Active raycast-target graphics under a screen point (pixels, origin bottom left),
    // topmost first: higher canvas sort order first, then later in drawing order first.
    // Canvas groups that do not block raycasts and masks that clip the point are respected.
    static void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out);

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A component beside a graphic that changes its mesh after it is built (shadow, shine).
class MeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(UiMesh& mesh, const Graphic& graphic) = 0;
};

}  // namespace engine
