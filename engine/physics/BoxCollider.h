#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space; it turns with the object (any rotation) and scales with
// its lossy scale.
class BoxCollider : public Collider {
public:
    Vec3 center{};
    Vec3 size{1.0f, 1.0f, 1.0f};

  protected:
    ShapeValues Values() const override { return {center, size, 0.0f, 0.0f}; }
    ColliderShape BuildWorldShape() const override;
};

}  // namespace engine
