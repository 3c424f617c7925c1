#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere in the object's local space; the radius scales with the largest axis of the lossy
// scale.
class SphereCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;

  protected:
    ShapeValues Values() const override { return {center, {}, radius, 0.0f}; }
    ColliderShape BuildWorldShape() const override;
};

}  // namespace engine
