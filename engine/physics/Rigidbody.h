#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {

// A body moved by the physics step: gravity, drag, added forces and contacts change its
// velocity, and its object's world position follows. The physics never turns a body; rotation
// belongs to the game. A kinematic body is left entirely alone (no gravity, no contacts, its
// colliders push nothing) and is placed by the game through its transform.
//
// The body's colliders are the enabled colliders on its own object and on child objects that
// have no body of their own.
class Rigidbody : public Component {
  public:
    Vec3 velocity{};
    float mass = 1.0f;  // values below kMinimumMass count as kMinimumMass
    float drag = 0.0f;  // per step: v *= 1 / (1 + drag * step)
    bool useGravity = true;
    bool isKinematic = false;

    static constexpr float kMinimumMass = 1e-4f;

    // Queues a push for the next physics step (see ForceMode). Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Drops every push queued since the last step.
    void ClearPendingForces() {
        pendingForce_ = {};
        pendingAcceleration_ = {};
        pendingImpulse_ = {};
        pendingVelocity_ = {};
    }

    float EffectiveMass() const { return mass < kMinimumMass ? kMinimumMass : mass; }
    // The velocity change the queued pushes will give over a step of `dt` seconds.
    Vec3 PendingVelocityChange(float dt) const;

  protected:
    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  private:
    friend class PhysicsWorld;
    std::uint32_t registration_ = 0;  // the physics steps bodies in the order they came
    int stepIndex_ = -1;              // where the current step keeps its state, or -1
    Vec3 pendingForce_{};             // newtons
    Vec3 pendingAcceleration_{};      // units/s^2
    Vec3 pendingImpulse_{};           // mass * units/s
    Vec3 pendingVelocity_{};          // units/s
};

}  // namespace engine
