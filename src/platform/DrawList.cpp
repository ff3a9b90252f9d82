/*
 * Turns shapes into vertices, indices and batches, and records a box and a hash for each one. An
 * Add call notes the current ends of the arrays, lets BeginBatch join or open a batch, appends its
 * data, raises the batch's index count and closes with EndPrimitive. That order matters:
 * BeginBatch takes the array sizes as the start of a new batch, and EndPrimitive reads everything
 * from the noted ends onward. AddClear writes its batch and primitive itself.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/Texture.h"

namespace engine {

namespace {
// Clamps first because converting an out-of-range float to a byte is undefined. Adding 0.5 rounds
// to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// A multiply-xorshift step per word: cheap enough to hash a whole frame every frame.
uint64_t Mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}
// The exact bit pattern, widened to 64 bits so that callers can shift it by 32. 0.0 and -0.0 count
// as different, which costs at most a needless redraw.
uint64_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t Mix(uint64_t h, const DrawVertex& v) {
    h = Mix(h, Bits(v.position.x) | Bits(v.position.y) << 32);
    h = Mix(h, (uint64_t{v.r} | uint64_t{v.g} << 8 | uint64_t{v.b} << 16 | uint64_t{v.a} << 24) | Bits(v.uv.x) << 32);
    return Mix(h, Bits(v.uv.y));
}
uint64_t Mix(uint64_t h, const ClipRect& c) {
    // The cast to uint32_t comes first; otherwise a negative x would be sign-extended and
    // overwrite the half that holds y.
    h = Mix(h, static_cast<uint32_t>(c.x) | uint64_t{static_cast<uint32_t>(c.y)} << 32);
    return Mix(h, static_cast<uint32_t>(c.width) | uint64_t{static_cast<uint32_t>(c.height)} << 32);
}

// Wider than any target: what a clear touches.
constexpr ClipRect kEverywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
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

// Rectangles that do not meet give a zero width or height, never a negative one: {0, 0, 10, 10}
// with {20, 0, 5, 5} gives {20, 0, 0, 5}.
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
    primitives_.clear();
    hash_ = 0;
}

void DrawList::Reserve(size_t vertices, size_t indices, size_t batches) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    batches_.reserve(batches);
    clips_.reserve(16);
    // One primitive for every six indices, the count a quad uses.
    primitives_.reserve(indices / 6);
}

void DrawList::PushClip(const ClipRect& clip) {
    // The stack holds rectangles already intersected, so the top alone is the clip in force and
    // PopClip brings back the outer one unchanged.
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Clips in force are ignored. The batch has no vertices or indices, and its clear flag makes
// BeginBatch open a new batch for the next shape.
void DrawList::AddClear(Color color) {
    DrawBatch batch;
    batch.clear = true;
    batch.clearColor = DrawVertex::Make({}, color, {});
    batch.firstVertex = static_cast<int>(vertices_.size());
    batch.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(batch);
    DrawPrimitive p;
    p.batch = static_cast<int>(batches_.size() - 1);
    p.firstIndex = batch.firstIndex;
    p.bounds = kEverywhere;
    p.hash = Mix(Mix(0x636c656172ull, batch.clearColor), 0);
    primitives_.push_back(p);
    hash_ = Mix(hash_, p.hash);
}

void DrawList::EndPrimitive(int firstVertex, int firstIndex) {
    const DrawBatch& batch = batches_.back();
    DrawPrimitive p;
    p.batch = static_cast<int>(batches_.size() - 1);
    p.firstIndex = firstIndex;
    p.indexCount = static_cast<int>(indices_.size()) - firstIndex;
    // Id and Version both count, so a new value of either changes the hash even when the texture
    // pointer is the same.
    uint64_t h = batch.texture ? Mix(batch.texture->Id(), batch.texture->Version()) : 1;
    if (batch.clipped) h = Mix(h, batch.clip);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = static_cast<size_t>(firstVertex); i < vertices_.size(); ++i) {
        const DrawVertex& v = vertices_[i];
        h = Mix(h, v);
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    // Relative to the shape's own first vertex, so a shape hashes the same wherever it lands in the list.
    int base = firstVertex - batch.firstVertex;
    // If the batch starts at vertex 100 and the shape at 108, base is 8 and indices 8, 9, 10 are
    // hashed as 0, 1, 2.
    for (size_t i = static_cast<size_t>(firstIndex); i < indices_.size(); ++i) h = Mix(h, static_cast<uint64_t>(indices_[i] - base));
    // Far-off coordinates are clamped before the conversion to int.
    auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e8f, 1e8f))) - 1; };
    auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e8f, 1e8f))) + 1; };
    // A shape from x = 10 to 20 gives lo 9 and hi 21, so the box starts at 9 and is 12 wide.
    p.bounds = {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
    if (batch.clipped) p.bounds = p.bounds.Intersect(batch.clip);
    p.hash = h;
    primitives_.push_back(p);
    hash_ = Mix(hash_, h);
}

// Must run before the shape's vertices are appended. The count is raised here, but the caller adds
// the indices. The returned base is the number of vertices the batch had before: a second quad
// gets 4 and so the indices 4, 5, 6, 4, 6, 7.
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
    int firstVertex = static_cast<int>(vertices_.size()), firstIndex = static_cast<int>(indices_.size());
    int base = BeginBatch(texture, 4);
    vertices_.push_back(v0);
    vertices_.push_back(v1);
    vertices_.push_back(v2);
    vertices_.push_back(v3);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
    EndPrimitive(firstVertex, firstIndex);
}

void DrawList::AddConvexPolygon(const Texture* texture, const DrawVertex* vertices, int count) {
    // Leaving before BeginBatch keeps an empty shape from opening a batch.
    if (count < 3) return;
    int firstVertex = static_cast<int>(vertices_.size()), firstIndex = static_cast<int>(indices_.size());
    int base = BeginBatch(texture, count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // Five corners make three triangles, (0, 1, 2), (0, 2, 3) and (0, 3, 4), which are the 3 * (5
    // - 2) = 9 indices counted below.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    batches_.back().indexCount += 3 * (count - 2);
    EndPrimitive(firstVertex, firstIndex);
}

// The caller must keep each index within 0 to vertexCount - 1, since they are only shifted by
// base, and pass indexCount as a multiple of three.
void DrawList::AddTriangles(const Texture* texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    int firstVertex = static_cast<int>(vertices_.size()), firstIndex = static_cast<int>(indices_.size());
    int base = BeginBatch(texture, vertexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batches_.back().indexCount += indexCount;
    EndPrimitive(firstVertex, firstIndex);
}

}  // namespace engine
