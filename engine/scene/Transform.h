#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale relative to a parent, with ordered children.
class Transform : public Component {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
    void SetLocalRotation(Quat q) { Assign(localRotation_, q); }
    void SetLocalScale(Vec3 s) { Assign(localScale_, s); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rotation) {
        SetPosition(world);
        SetRotation(rotation);
    }

    Vec3 Forward() const { return Rotation().Rotate(Vec3::Forward()); }
    Vec3 Right() const { return Rotation().Rotate(Vec3::Right()); }
    Vec3 Up() const { return Rotation().Rotate(Vec3::Up()); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Makes room for this many children, so that parenting that many later needs no memory.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->children_.size() : 0); }
    bool IsChildOf(const Transform* ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;

    // A number that moves on whenever the world placement (position, rotation or scale, through
    // this transform or any above it) may have changed since the last call, so that what is
    // worked out from the placement can be kept until then.
    std::uint32_t PlacementVersion() const {
        if (placementChanged_) SettlePlacement();
        return placementVersion_;
    }
    // Moves on whenever any transform changes its parent, for lookups that follow the hierarchy.
    static std::uint32_t HierarchyVersion() { return hierarchyVersion_; }

  private:
    friend class Scene;
    // Sets a local value; a value with the same bits changes nothing and keeps what depends on it.
    template <typename T>
    void Assign(T& field, const T& value) {
        if (SameBits(field, value)) return;
        field = value;
        MarkPlacementChanged();
    }
    template <typename T>
    static bool SameBits(const T& a, const T& b);
    void MarkPlacementChanged();
    void SettlePlacement() const;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Set from a change until the version is read; while set, every transform below is set too,
    // so a change need not go further down than the first one already marked.
    mutable bool placementChanged_ = true;
    std::uint32_t placementVersion_ = 1;
    static inline std::uint32_t hierarchyVersion_ = 0;
};

template <typename T>
bool Transform::SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
