#pragma once
// Rigidbody2D: a small ballistic body for pieces of the interface that are thrown (a
// chest lid knocked off). It moves its transform's local position and turns it about z,
// in game time, under a gravity of its own given in the parent's units; it collides with
// nothing. Forces and torques are impulses: they change the velocities at once. A
// frozen body stays put, ignores impulses and holds no velocity.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Rigidbody2D : public Behaviour {
public:
    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > kMinimum ? mass : kMinimum; }
    // How hard the body is to set turning, as mass is for moving.
    float Inertia() const { return inertia_; }
    void SetInertia(float inertia) { inertia_ = inertia > kMinimum ? inertia : kMinimum; }
    // Units per second squared in the parent's space.
    Vector2 Gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity) { gravity_ = gravity; }

    bool IsFrozen() const { return frozen_; }
    void SetFrozen(bool frozen);

    Vector2 Velocity() const { return velocity_; }
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const { return angularVelocity_; }

    void AddForce(Vector2 impulse);
    void AddTorque(float impulse);

    void Update() override;

private:
    static constexpr float kMinimum = 1e-4f;
    float mass_ = 1, inertia_ = 1;
    Vector2 gravity_;
    bool frozen_ = false;
    Vector2 velocity_;
    float angularVelocity_ = 0;
};

}  // namespace engine
