/*
 * Steps a thrown body in its parent's space: AddForce and AddTorque feed the two velocities, and
 * Update integrates them once per call unless SetFrozen has stopped the body.
 */
#include "platform/Rigidbody2D.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace engine {

void Rigidbody2D::SetFrozen(bool frozen) {
    frozen_ = frozen;
    if (!frozen) return;
    velocity_ = {};
    angularVelocity_ = 0;
}

void Rigidbody2D::AddForce(Vector2 impulse) {
    // An impulse of 6 on a mass of 2 adds 3 units per second; SetMass keeps the divisor above
    // zero.
    if (!frozen_) velocity_ += impulse * (1.f / mass_);
}

void Rigidbody2D::AddTorque(float impulse) {
    if (!frozen_) angularVelocity_ += impulse / inertia_;
}

void Rigidbody2D::Update() {
    if (frozen_) return;
    float dt = Time::DeltaTime();
    // Velocity first: the semi-implicit step keeps a long flight on its arc.
    velocity_ += gravity_ * dt;
    Vector3 p = transform()->LocalPosition();
    transform()->SetLocalPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
    transform()->SetLocalRotationZ(transform()->LocalRotationZ() + angularVelocity_ * dt);
}

}  // namespace engine
