#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

// The common part of every collider shape. A collider takes part in the physics while its
// component is enabled and its object is active; switch it off with SetEnabled(false).
//
// - Solid, with no Rigidbody on its object or above it: a static obstacle (floor, wall,
//   counter) that never moves.
// - Solid, belonging to a moving (non-kinematic) body: collides with static colliders and with
//   other bodies' colliders.
// - Solid, belonging to a kinematic body: no contacts at all (a carried item pushes nothing),
//   but trigger volumes still see it.
// - isTrigger: no contacts; reports enter and leave with every other enabled collider it
//   overlaps, trigger or not, except colliders of its own object or its own body.
class Collider : public Component {
  public:
    bool isTrigger = false;
    // Slows sliding along a supporting surface (a contact facing up). The smaller value of the
    // two colliders applies; 0 on a chef's collider keeps walking at its full speed.
    float friction = 0.5f;

    // The body this collider moves with: the Rigidbody on its own object, or else on the
    // nearest ancestor; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The shape in world space, from the transform's world position, rotation and lossy scale.
    // It is worked out again only after the placement or the shape's own values change.
    const ColliderShape& WorldShape() const;
    // The box around WorldShape, kept with it.
    const Aabb& WorldBounds() const;
    // Both at once, as the physics step reads them.
    void CopyWorldShape(ColliderShape& shape, Aabb& bounds) const;
    // Moves on whenever the world shape is worked out again, so a copy can be kept until then.
    std::uint32_t ShapeStamp() const {
        RefreshShape();
        return shapeStamp_;
    }

    // Creation order of colliders: the order in which trigger notifications are delivered.
    std::uint32_t Serial() const { return serial_; }

  protected:
    // What a shape is made of besides the transform; a kind leaves what it has not at zero.
    struct ShapeValues {
        Vec3 center{};
        Vec3 size{};
        float radius = 0.0f;
        float height = 0.0f;
    };

    Collider();
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    virtual ShapeValues Values() const = 0;
    virtual ColliderShape BuildWorldShape() const = 0;

  private:
    void RefreshShape() const;

    std::uint32_t serial_;
    mutable std::uint32_t shapePlacement_ = 0;  // the transform's placement version it was built at
    mutable std::uint32_t shapeStamp_ = 0;
    mutable ShapeValues shapeValues_{};
    mutable ColliderShape shape_{};
    mutable Aabb bounds_{};
};

}  // namespace engine
