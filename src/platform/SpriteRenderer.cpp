/*
 * Carries the sprite's draw shape through the flips and the object's transform, and registers the
 * renderer with Renderer while it is enabled. The bounds use the same points, so they follow the
 * flips.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Polygon.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

int SpriteRenderer::WorldShape(Vector3* out, int capacity) const {
    if (!sprite_) return 0;
    const auto& shape = sprite_->DrawShape();
    int count = std::min(capacity, static_cast<int>(shape.size()));
    const Affine& m = transform()->LocalToWorld();
    for (int i = 0; i < count; ++i) {
        Vector2 p = shape[static_cast<size_t>(i)];
        // Negating a coordinate mirrors about the pivot, and a single flip also reverses the
        // winding.
        out[i] = m.Apply({flipX_ ? -p.x : p.x, flipY_ ? -p.y : p.y, 0});
    }
    return count;
}

Bounds SpriteRenderer::GetBounds() const {
    Vector3 points[64];
    int count = WorldShape(points, 64);
    if (count == 0) return {transform()->Position(), {}};
    return Polygon::BoxAround(points, count);
}

void SpriteRenderer::OnEnable() { Renderer::AddSpriteRenderer(this); }
void SpriteRenderer::OnDisable() { Renderer::RemoveSpriteRenderer(this); }

}  // namespace engine
