/*
 * Builds a capsule's world shape as a segment from a to b with a radius around it when Collider
 * refreshes its cache, and registers the fields by name.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::BuildWorldShape() const {
    const Transform* t = transform();
    const Vec3 scale = t->LossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = t->TransformPoint(center);
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // Never below the radius, or the segment would flip. At scale 1, radius 0.5 and height 2 put
    // the ends 0.5 from the center; height 0.6 puts both on it, leaving a sphere.
    const float halfHeight = std::max(std::fabs(height * scale.y) * 0.5f, s.radius);
    const Vec3 up = t->Rotation().Rotate(Vec3::Up());
    const Vec3 halfSegment = up * (halfHeight - s.radius);
    s.axis[1] = up;
    s.a = s.center - halfSegment;
    s.b = s.center + halfSegment;
    return s;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::CapsuleCollider, "CapsuleCollider") {
    t.Base<engine::Collider>();
    t.Field("center", &engine::CapsuleCollider::center);
    t.Field("radius", &engine::CapsuleCollider::radius);
    t.Field("height", &engine::CapsuleCollider::height);
}
