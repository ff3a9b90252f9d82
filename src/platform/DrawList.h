#pragma once
// DrawList: one frame's drawing as data. Batches of textured, coloured triangles in the
// order they are drawn; a backend consumes it and nothing else draws. Positions are in
// pixels of the render target with the origin at the top left and y going down.
// Consecutive triangles with the same texture and clip share a batch. Every shape added
// is also kept as a primitive with its box and a hash of what it draws, so a backend can
// tell which parts of the target a new frame changes, and the run loop whether it changes
// anything at all.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Texture;

// Same layout as the backend's vertex, so a batch goes to it without a copy.
struct DrawVertex {
    Vector2 position;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Vector2 uv;
    static DrawVertex Make(Vector2 position, Color color, Vector2 uv);
};

// A clip rectangle in target pixels (origin top left).
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ClipRect&) const = default;
    ClipRect Intersect(const ClipRect& o) const;
};

// A run of triangles; its indices count from its own first vertex.
struct DrawBatch {
    const Texture* texture = nullptr;  // null: untextured (vertex colours only)
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    bool clipped = false;
    ClipRect clip;
    // A clear of the whole target with clearColor's colour, instead of triangles.
    bool clear = false;
    DrawVertex clearColor;
};

// One shape as it was added: a run of a batch's indices, the box of target pixels it may
// touch (clip applied, a pixel of margin) and a hash of its vertices, texture and clip.
struct DrawPrimitive {
    int batch = 0;
    int firstIndex = 0;  // into Indices()
    int indexCount = 0;
    ClipRect bounds;
    uint64_t hash = 0;
};

class DrawList {
public:
    // Empties the list but keeps its storage, so a steady frame allocates nothing.
    void Clear();
    void Reserve(size_t vertices, size_t indices, size_t batches);

    // Fills the whole target (a camera's clear colour).
    void AddClear(Color color);

    // Clips nest: a pushed rectangle is intersected with the one in force.
    void PushClip(const ClipRect& clip);
    void PopClip();

    // Corners in order around the quad (either winding).
    void AddQuad(const Texture* texture, const DrawVertex& v0, const DrawVertex& v1,
                 const DrawVertex& v2, const DrawVertex& v3);
    // A convex polygon, drawn as a fan from its first vertex.
    void AddConvexPolygon(const Texture* texture, const DrawVertex* vertices, int count);
    // Triangles over vertices: indices count from the first of these vertices.
    void AddTriangles(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                      const int* indices, int indexCount);

    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<DrawPrimitive>& Primitives() const { return primitives_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // Of everything drawn, in order: equal hashes mean the same pixels.
    uint64_t Hash() const { return hash_; }

private:
    int BeginBatch(const Texture* texture, int vertexCount);  // returns the batch-relative base
    // Records the shape just added: its vertices start at firstVertex, its indices at firstIndex.
    void EndPrimitive(int firstVertex, int firstIndex);
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<ClipRect> clips_;
    std::vector<DrawPrimitive> primitives_;
    uint64_t hash_ = 0;
};

}  // namespace engine
