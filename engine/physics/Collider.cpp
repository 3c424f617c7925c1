#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace engine {

namespace {
std::uint32_t g_nextColliderSerial = 0;
}  // namespace

Collider::Collider() : serial_(++g_nextColliderSerial) {}

Rigidbody* Collider::AttachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->Parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

const ColliderShape& Collider::WorldShape() const {
    RefreshShape();
    return shape_;
}

const Aabb& Collider::WorldBounds() const {
    RefreshShape();
    return bounds_;
}

void Collider::CopyWorldShape(ColliderShape& shape, Aabb& bounds) const {
    RefreshShape();
    shape = shape_;
    bounds = bounds_;
}

void Collider::RefreshShape() const {
    static_assert(sizeof(ShapeValues) == 8 * sizeof(float), "compared byte for byte: no padding");
    const std::uint32_t placement = transform()->PlacementVersion();
    const ShapeValues values = Values();
    if (placement == shapePlacement_ && std::memcmp(&values, &shapeValues_, sizeof values) == 0)
        return;
    shapePlacement_ = placement;
    shapeValues_ = values;
    shape_ = BuildWorldShape();
    bounds_ = shape_.Bounds();
}

void Collider::OnEnable() { GetWorld().Physics().ColliderEnabled(*this); }

void Collider::OnDisable() { GetWorld().Physics().ColliderDisabled(*this); }

// A regular destruction marks the object first; a scene unload does not, and then nobody is
// told anything because everything goes at once.
void Collider::OnDestroy() { GetWorld().Physics().RemoveCollider(*this, IsDestroyed()); }

}  // namespace engine

STOVENIC_REGISTER_ABSTRACT(engine::Collider, "Collider") {
    t.Field("isTrigger", &engine::Collider::isTrigger);
    t.Field("friction", &engine::Collider::friction);
}
