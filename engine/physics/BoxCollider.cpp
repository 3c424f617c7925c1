/*
 * Builds a box's world shape from its local values and the object's transform when Collider
 * refreshes its cache, and registers both fields by name.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

ColliderShape BoxCollider::BuildWorldShape() const {
    const Transform* t = transform();
    const Quat rotation = t->Rotation();
    const Vec3 scale = t->LossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = t->TransformPoint(center);
    s.axis[0] = rotation.Rotate(Vec3::Right());
    s.axis[1] = rotation.Rotate(Vec3::Up());
    s.axis[2] = rotation.Rotate(Vec3::Forward());
    // The absolute value keeps extents from going negative under a mirrored scale: size 2 at scale
    // -3 gives 3.
    s.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                     std::fabs(size.z * scale.z) * 0.5f};
    // A box has no inner segment, so both ends sit at the center.
    s.a = s.b = s.center;
    return s;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::BoxCollider, "BoxCollider") {
    t.Base<engine::Collider>();
    t.Field("center", &engine::BoxCollider::center);
    t.Field("size", &engine::BoxCollider::size);
}
