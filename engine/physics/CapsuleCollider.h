#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's local Y axis: `height` is the full length including both caps
// (never less than 2 * radius). The radius scales with the larger of the X and Z lossy scales,
// the height with the Y scale.
class CapsuleCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;
    float height = 2.0f;

  protected:
    ShapeValues Values() const override { return {center, {}, radius, height}; }
    ColliderShape BuildWorldShape() const override;
};

}  // namespace engine
