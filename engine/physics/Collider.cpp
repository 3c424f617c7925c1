/*
 * Caches each collider's world shape and bounds, and passes its enable, disable and destroy events
 * to the world's physics. Shape reads go through RefreshShape, which compares the transform's
 * placement version and the shape's own values with those of the last build and calls the derived
 * class's BuildWorldShape only when one differs.
 */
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

// Bit for bit, without a call to memcmp: the check is made for every collider every step.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // The loop reads eight bytes at a time, so a size that is no multiple of eight would make it
    // run past the end.
    static_assert(sizeof(T) % sizeof(std::uint64_t) == 0);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    std::uint64_t differ = 0;
    for (std::size_t at = 0; at < sizeof(T); at += sizeof(std::uint64_t)) {
        std::uint64_t wordX;
        std::uint64_t wordY;
        std::memcpy(&wordX, x + at, sizeof wordX);
        std::memcpy(&wordY, y + at, sizeof wordY);
        differ |= wordX ^ wordY;
    }
    return differ == 0;
}

}  // namespace

Collider::Collider() : serial_(++g_nextColliderSerial) {}

Rigidbody* Collider::AttachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->Parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

// The reference shows the cache itself, so a later refresh changes what it reads; CopyWorldShape
// gives a copy that stays.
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
    // Shape fields such as size are public and change without notice, so they are read afresh on
    // each call. Comparing bits means an unchanged NaN forces no rebuild, while 0 turning into -0
    // does.
    const ShapeValues values = Values();
    if (placement == shapePlacement_ && SameBits(values, shapeValues_)) return;
    shapePlacement_ = placement;
    shapeValues_ = values;
    shape_ = BuildWorldShape();
    bounds_ = shape_.Bounds();
    ++shapeStamp_;
}

void Collider::OnEnable() { GetWorld().Physics().ColliderEnabled(*this); }

void Collider::OnDisable() { GetWorld().Physics().ColliderDisabled(*this); }

// A regular destruction marks the object first; a scene unload does not, and then nobody is
// told anything because everything goes at once.
void Collider::OnDestroy() { GetWorld().Physics().RemoveCollider(*this, IsDestroyed()); }

}  // namespace engine

// The box and capsule kinds name this type as their base and register only their own fields.
STOVENIC_REGISTER_ABSTRACT(engine::Collider, "Collider") {
    t.Field("isTrigger", &engine::Collider::isTrigger);
    t.Field("friction", &engine::Collider::friction);
}
