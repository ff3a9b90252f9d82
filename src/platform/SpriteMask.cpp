/*
 * Places a mask's outline in the world and keeps the list of enabled masks. Bounds are built from
 * the same points as the outline, and the list holds plain pointers that OnEnable adds and
 * OnDisable removes.
 */
#include "platform/SpriteMask.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Polygon.h"
#include "platform/Sprite.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> masks;
    return masks;
}
}  // namespace

int SpriteMask::WorldOutline(Vector3* out, int capacity) const {
    if (!sprite_) return 0;
    const auto& outline = sprite_->Outline();
    int count = std::min(capacity, static_cast<int>(outline.size()));
    const Affine& m = transform()->LocalToWorld();
    for (int i = 0; i < count; ++i) out[i] = m.Apply(Vector3(outline[static_cast<size_t>(i)]));
    return count;
}

Bounds SpriteMask::GetBounds() const {
    // Points past the 64th do not count towards the box.
    Vector3 points[64];
    int count = WorldOutline(points, 64);
    if (count == 0) return {transform()->Position(), {}};
    return Polygon::BoxAround(points, count);
}

const std::vector<SpriteMask*>& SpriteMask::All() { return Registry(); }

void SpriteMask::OnEnable() {
    auto& masks = Registry();
    // A mask enabled twice keeps its one entry and its place in the order.
    if (std::find(masks.begin(), masks.end(), this) == masks.end()) masks.push_back(this);
}

void SpriteMask::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
