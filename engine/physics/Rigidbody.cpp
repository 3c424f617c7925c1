/*
 * Sorts pushes into four sums by how mass and step length act on them, and turns those sums into
 * one velocity change. The lifecycle callbacks pass the body on to its world's physics.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += force;
            break;
    }
}

// Reads the sums without clearing them. EffectiveMass keeps a mass of zero from dividing by zero.
// With mass 2 and dt 0.5, a force of 8 gives 8 * 0.25 = 2, while an impulse of 8 gives 4 whatever
// dt is.
Vec3 Rigidbody::PendingVelocityChange(float dt) const {
    const float m = EffectiveMass();
    return pendingForce_ * (dt / m) + pendingAcceleration_ * dt + pendingImpulse_ / m +
           pendingVelocity_;
}

void Rigidbody::OnCreate() { GetWorld().Physics().AddBody(*this); }

void Rigidbody::OnEnable() { GetWorld().Physics().BodyEnabled(*this); }

void Rigidbody::OnDisable() { GetWorld().Physics().BodyDisabled(*this); }

void Rigidbody::OnDestroy() { GetWorld().Physics().RemoveBody(*this); }

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Rigidbody, "Rigidbody") {
    t.Field("velocity", &engine::Rigidbody::velocity);
    t.Field("mass", &engine::Rigidbody::mass);
    t.Field("drag", &engine::Rigidbody::drag);
    t.Field("useGravity", &engine::Rigidbody::useGravity);
    t.Field("isKinematic", &engine::Rigidbody::isKinematic);
}
