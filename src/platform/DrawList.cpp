#include "platform/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

DrawVertex DrawVertex::Make(Vector2 position, Color color, Vector2 uv) {
    DrawVertex v;
    v.position = position;
    v.r = ToByte(color.r);
    v.g = ToByte(color.g);
    v.b = ToByte(color.b);
    v.a = ToByte(color.a);
    v.uv = uv;
    return v;
}

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

void DrawList::Reserve(size_t vertices, size_t indices, size_t batches) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    batches_.reserve(batches);
    clips_.reserve(16);
}

void DrawList::PushClip(const ClipRect& clip) {
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddClear(Color color) {
    DrawBatch batch;
    batch.clear = true;
    batch.clearColor = DrawVertex::Make({}, color, {});
    batch.firstVertex = static_cast<int>(vertices_.size());
    batch.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(batch);
}

int DrawList::BeginBatch(const Texture* texture, int vertexCount) {
    bool clipped = !clips_.empty();
    ClipRect clip = clipped ? clips_.back() : ClipRect{};
    if (batches_.empty() || batches_.back().clear || batches_.back().texture != texture ||
        batches_.back().clipped != clipped || (clipped && !(batches_.back().clip == clip))) {
        DrawBatch batch;
        batch.texture = texture;
        batch.firstVertex = static_cast<int>(vertices_.size());
        batch.firstIndex = static_cast<int>(indices_.size());
        batch.clipped = clipped;
        batch.clip = clip;
        batches_.push_back(batch);
    }
    DrawBatch& batch = batches_.back();
    int base = batch.vertexCount;
    batch.vertexCount += vertexCount;
    return base;
}

void DrawList::AddQuad(const Texture* texture, const DrawVertex& v0, const DrawVertex& v1,
                       const DrawVertex& v2, const DrawVertex& v3) {
    int base = BeginBatch(texture, 4);
    vertices_.push_back(v0);
    vertices_.push_back(v1);
    vertices_.push_back(v2);
    vertices_.push_back(v3);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

void DrawList::AddConvexPolygon(const Texture* texture, const DrawVertex* vertices, int count) {
    if (count < 3) return;
    int base = BeginBatch(texture, count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    batches_.back().indexCount += 3 * (count - 2);
}

void DrawList::AddTriangles(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    int base = BeginBatch(texture, vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batches_.back().indexCount += indexCount;
}

}  // namespace engine
