#pragma once

#include <cstddef>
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
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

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

private:
    friend class Scene;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
