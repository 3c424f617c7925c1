/*
 * Turns the sphere's local centre and radius into a world-space shape, and registers both fields
 * on top of those of Collider.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

ColliderShape SphereCollider::BuildWorldShape() const {
    const Transform* t = transform();
    const Vec3 scale = t->LossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = t->TransformPoint(center);
    s.a = s.b = s.center;
    // The absolute values keep mirrored scales from giving a negative radius: 0.5 with scale (1,
    // -3, 2) becomes 0.5 * 3 = 1.5.
    s.radius =
        std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::SphereCollider, "SphereCollider") {
    t.Base<engine::Collider>();
    t.Field("center", &engine::SphereCollider::center);
    t.Field("radius", &engine::SphereCollider::radius);
}
