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

    ColliderShape WorldShape() const override;
};

}  // namespace engine
