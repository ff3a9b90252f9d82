#pragma once
// BoxCollider: a box in the local space of its object (centre and size), hit by the ray
// casts of Physics. The box follows the transform's position, rotation and scale; the
// z extent is not scaled, as transforms do not scale z.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class BoxCollider : public Behaviour {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

    // The axis-aligned world box around the collider.
    Bounds WorldBounds() const;
    // Distance along the ray (direction of unit length) to where it enters the box,
    // or a negative value when it misses or starts inside.
    float Intersect(const Ray& ray) const;

    // Every collider that exists, enabled or not, in creation order.
    static const std::vector<BoxCollider*>& All();

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
