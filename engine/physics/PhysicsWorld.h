#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeContact.h"

namespace engine {

class World;
class Scene;
class GameObject;
class Collider;
class Rigidbody;

// Rigid bodies, colliders and trigger volumes on the fixed step: small and exact for a kitchen
// where chefs walk and dash between counters and dropped items fall to the floor.
//
// The model, per step of `dt` seconds (the world calls Step after every component's
// OnPhysicsStep):
//  1. Velocity: every moving (enabled, non-kinematic) body gets gravity (when useGravity), the
//     pushes queued by AddForce (Force: F*dt/m, Acceleration: a*dt, Impulse: I/m,
//     VelocityChange: as given), then drag: v *= 1 / (1 + drag * dt).
//  2. Motion in sub-steps: the step is cut so that no body moves more than half of its
//     thinnest collider per sub-step (at most kMaxSubSteps), so a chef dashing at 45 units/s
//     cannot skip through a counter. After each sub-step, overlaps are resolved a few passes
//     over: a body is pushed out along the shortest separation and loses the part of its
//     velocity that points into the contact, keeping the rest, so it slides along walls.
//     Between two bodies the push and the velocity change are shared by inverse mass, so they
//     block each other. A static contact facing up (a floor, a counter top) also brakes
//     sliding by the smaller friction of the two colliders, in proportion to the speed it
//     stopped; walls and contacts between bodies have no friction.
//  3. Rest: a supported body slower than kRestSpeed stops and keeps its position exactly, so
//     an item lying on the floor does not jitter.
//  4. Positions are written back to the bodies' transforms (world position). The physics
//     never changes a rotation.
//  5. Triggers: every pair of a trigger collider with another enabled collider is tested
//     (trigger with trigger included; never two colliders of one object or of one body). A
//     pair that begins to overlap sends enter, one that ends sends leave, to both objects,
//     each with the other's collider. Ending includes a collider switched off or an object
//     deactivated (leave at the next step) and an object destroyed (leave at once, while the
//     dying collider can still be read). Leaves come before enters; each in the order the
//     colliders were created.
//
// Shapes: boxes with any rotation, spheres, and capsules along the local Y axis, all scaled by
// the lossy scale. Kinematic bodies and disabled colliders take no part in contacts. Colliders
// without a body are static and never move. Nothing allocates in a steady step.
class PhysicsWorld {
  public:
    static constexpr float kDefaultGravity = -9.81f;
    static constexpr int kMaxSubSteps = 64;
    static constexpr int kResolvePasses = 4;
    static constexpr float kRestSpeed = 0.05f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Integrates bodies by one fixed step and reports trigger enter and leave.
    void Step(Scene& scene, float dt);
    // Forgets everything of the scene that is going away (no notifications).
    void OnSceneUnloaded();

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity) { gravity_ = gravity; }

    // How many sub-steps the last step used (for tools and tests).
    int LastSubStepCount() const { return lastSubSteps_; }
    // True while the two colliders are a reported trigger pair (entered, not yet left).
    bool AreOverlapping(const Collider& a, const Collider& b) const;

    // Called by the components themselves when they come to life, are switched on and off,
    // and go.
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void RemoveCollider(Collider& collider, bool objectDestroyed);
    void AddBody(Rigidbody& body);
    void BodyEnabled(Rigidbody& body);
    void BodyDisabled(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

  private:
    struct RegisteredCollider {
        Handle<Collider> collider;
        std::uint32_t serial = 0;
        // The body it moves with, looked up again only when the hierarchy or the bodies change.
        Rigidbody* body = nullptr;
        std::uint64_t bodyLookup = 0;  // BodyLookupKey() when `body` was found
    };
    struct RegisteredBody {
        Handle<Rigidbody> body;
        std::uint32_t order = 0;  // of registration
    };
    struct BodyState;
    struct ColliderState;
    struct TriggerPair;
    // Two colliders that may form a trigger pair: indices into colliderStates_, first < second.
    struct TriggerCandidate {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    void InsertBody(Rigidbody& body);
    void DropDeadEntries();
    void CollectBodies(float dt);
    void CollectColliders();
    bool KeptCollidersStillApply() const;
    void RebuildColliderStates();
    void FindTriggerCandidates();
    bool RefreshColliderStates();
    std::uint64_t BodyLookupKey() const;
    Rigidbody* BodyOf(RegisteredCollider& entry) const;
    Rigidbody* FindBody(const Collider& collider) const;
    ColliderShape CurrentShape(const ColliderState& state) const;
    int SubStepCount(float dt) const;
    void Move(float dt);
    bool ResolvePass();
    static void ResolveAgainstStatic(BodyState& body, const ShapeContact& contact, float friction);
    static void ResolveBetweenBodies(BodyState& a, BodyState& b, const ShapeContact& contact);
    void FinishBodies();
    void FindTriggerPairs();
    void SendTriggerChanges(Scene& scene);
    static void SendLeave(Scene& scene, const TriggerPair& pair);
    static void SendEnter(Scene& scene, const TriggerPair& pair);
    static bool Contains(const std::vector<TriggerPair>& pairs, std::uint64_t key);
    static std::uint64_t PairKey(std::uint32_t serialA, std::uint32_t serialB);

    World& world_;
    Vec3 gravity_{0.0f, kDefaultGravity, 0.0f};
    int lastSubSteps_ = 0;
    std::uint32_t unloadCount_ = 0;
    std::uint64_t sweptAtDeath_ = 0;  // Object::DeathCount() at the last sweep for dead entries  //
                                      // moves on when the scene goes, to stop a running dispatch

    // Only the colliders switched on and the bodies on active objects take part in a step, so
    // the many kept aside (a crate's stock, pooled effects) cost nothing; both lists keep the
    // order of creation (colliders) and registration (bodies).
    std::vector<RegisteredCollider> colliders_;
    std::uint32_t colliderListVersion_ = 1;  // moves on when colliders_ changes
    std::vector<RegisteredBody> bodies_;
    std::uint32_t bodiesRegistered_ = 0;
    std::uint32_t bodyListVersion_ = 1;  // moves on when bodies_ changes
    std::vector<BodyState> bodyStates_;  // every body on an active object, moving or not
    // Kept from step to step while the colliders, the bodies and the hierarchy stay as they
    // were (which is most steps): then only the shapes that changed are copied again.
    std::vector<ColliderState> colliderStates_;
    bool collidersKept_ = false;
    std::uint32_t keptListVersion_ = 0;  // colliderListVersion_ when colliderStates_ was built
    std::uint64_t keptBodyLookup_ = 0;   // BodyLookupKey() then
    std::vector<TriggerCandidate> triggerCandidates_;  // from colliderStates_, in their order
    std::vector<int> solidDynamic_;                    // indices into colliderStates_
    std::vector<int> solidStatic_;
    std::vector<TriggerPair> pairs_;      // reported overlaps, sorted by key
    std::vector<TriggerPair> nextPairs_;  // this step's overlaps, sorted by key
};

}  // namespace engine
