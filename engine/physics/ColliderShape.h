#pragma once

#include <cmath>

#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned world-space box used to skip pairs that cannot touch.
struct Aabb {
    Vec3 min{};
    Vec3 max{};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// A collider's shape in world space, as the contact tests read it.
//  - Box: an oriented box, `center`, unit `axis[0..2]`, `halfExtents` along them.
//  - Sphere and Capsule: every point within `radius` of the segment `a`-`b` (a == b for a sphere).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Sphere;
    Vec3 center{};
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    Vec3 halfExtents{};
    Vec3 a{};
    Vec3 b{};
    float radius = 0.0f;

    bool IsBox() const { return kind == Kind::Box; }
    float HalfExtent(int i) const {
        return i == 0 ? halfExtents.x : (i == 1 ? halfExtents.y : halfExtents.z);
    }

    void Translate(Vec3 d) {
        center += d;
        a += d;
        b += d;
    }

    // The smallest distance from the centre (or core segment) to the surface: how far the shape
    // may move in one sub-step without skipping over anything.
    float Thickness() const {
        if (!IsBox()) return radius;
        float m = halfExtents.x < halfExtents.y ? halfExtents.x : halfExtents.y;
        return m < halfExtents.z ? m : halfExtents.z;
    }

    Aabb Bounds() const {
        if (IsBox()) {
            Vec3 e{};
            for (int i = 0; i < 3; ++i) {
                float h = HalfExtent(i);
                e += Vec3{std::fabs(axis[i].x), std::fabs(axis[i].y), std::fabs(axis[i].z)} * h;
            }
            return {center - e, center + e};
        }
        Vec3 lo{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
        Vec3 hi{std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
        Vec3 r{radius, radius, radius};
        return {lo - r, hi + r};
    }
};

}  // namespace engine
