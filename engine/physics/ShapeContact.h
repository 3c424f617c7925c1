#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// How two overlapping shapes touch: moving the first shape by normal * depth separates them.
// The normal has unit length and points from the second shape towards the first.
struct ShapeContact {
    Vec3 normal{};
    float depth = 0.0f;

    // True when the shapes overlap with a positive depth (merely touching is not overlapping).
    static bool Between(const ColliderShape& first, const ColliderShape& second, ShapeContact& out);
};

}  // namespace engine
