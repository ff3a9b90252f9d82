#pragma once
// Physics: ray casts against the box colliders of active objects. The game casts from
// its camera through a touch to find the cells under a finger.
#include <vector>

#include "platform/Math.h"

namespace engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    Vector3 point;       // world space, where the ray enters the box
    float distance = 0;  // from the ray's origin, in world units
    BoxCollider* collider = nullptr;
    Transform* transform() const;
};

class Physics {
public:
    // Every enabled collider of an active object that the ray enters within maxDistance,
    // nearest first. The ray's direction need not be of unit length.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);
    // The same into out (cleared first), for callers that keep the storage.
    static void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out);
    // The nearest hit only.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
};

}  // namespace engine
