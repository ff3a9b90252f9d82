#include "platform/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace engine {
namespace {

std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> all;
    return all;
}

// Narrows [tNear, tFar] to where the ray is between lo and hi on one axis.
bool ClipSlab(float origin, float dir, float lo, float hi, float& tNear, float& tFar) {
    if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
    float t0 = (lo - origin) / dir, t1 = (hi - origin) / dir;
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    return tNear <= tFar;
}

}  // namespace

BoxCollider::BoxCollider() { Registry().push_back(this); }
BoxCollider::~BoxCollider() { std::erase(Registry(), this); }

const std::vector<BoxCollider*>& BoxCollider::All() { return Registry(); }

Bounds BoxCollider::WorldBounds() const {
    const Affine& m = transform()->LocalToWorld();
    Vector3 lo = center_ - size_ / 2, hi = center_ + size_ / 2;
    Vector3 first = m.Apply(lo), wmin = first, wmax = first;
    for (int i = 1; i < 8; ++i) {
        Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        Vector3 w = m.Apply(corner);
        wmin = {std::min(wmin.x, w.x), std::min(wmin.y, w.y), std::min(wmin.z, w.z)};
        wmax = {std::max(wmax.x, w.x), std::max(wmax.y, w.y), std::max(wmax.z, w.z)};
    }
    return {(wmin + wmax) / 2, wmax - wmin};
}

float BoxCollider::Intersect(const Ray& ray) const {
    const Affine& m = transform()->LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return -1;  // a box scaled to nothing cannot be hit
    // The map is affine, so the ray keeps its parameter in the box's own space.
    Affine inv = m.Inverse();
    Vector3 o = inv.Apply(ray.origin);
    Vector2 d2 = inv.ApplyVector(ray.direction);
    Vector3 d{d2.x, d2.y, ray.direction.z};
    Vector3 lo = center_ - size_ / 2, hi = center_ + size_ / 2;
    float tNear = -INFINITY, tFar = INFINITY;
    if (!ClipSlab(o.x, d.x, lo.x, hi.x, tNear, tFar) || !ClipSlab(o.y, d.y, lo.y, hi.y, tNear, tFar) ||
        !ClipSlab(o.z, d.z, lo.z, hi.z, tNear, tFar))
        return -1;
    return tNear >= 0 ? tNear : -1;
}

}  // namespace engine
