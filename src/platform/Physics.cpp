#include "platform/Physics.h"

#include <algorithm>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out) {
    out.clear();
    float length = ray.direction.Magnitude();
    if (length == 0 || !(maxDistance >= 0)) return;
    Ray unit{ray.origin, ray.direction / length};
    for (BoxCollider* box : BoxCollider::All()) {
        if (!box->IsActiveAndEnabled()) continue;
        float t = box->Intersect(unit);
        if (t >= 0 && t <= maxDistance) out.push_back({unit.GetPoint(t), t, box});
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, hits);
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    static std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
