#pragma once
// SpriteMask: cuts the renderers of its mask scope to the outline of its sprite
// (hexagon, triangle, square or any convex outline), placed by its transform.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Sprite;

class SpriteMask : public Behaviour {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    // The outline in world space; returns the point count (0 without a sprite).
    int WorldOutline(Vector3* out, int capacity) const;
    Bounds GetBounds() const;

    // Enabled masks, in the order they were enabled.
    static const std::vector<SpriteMask*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
