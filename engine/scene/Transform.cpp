/*
 * Converts placements between local and world space by walking the parent links. Only local values
 * are stored, so world values are worked out anew at each read, and the world setters turn their
 * value into the parent's space before storing it. A change marks this transform and those below
 * it, and reading the version clears the marks from there up. Parenting keeps the links from child
 * to parent and from parent to child in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Vec3 Transform::Position() const {
    Vec3 p = localPosition_;
    // A transform's own rotation and scale do not move its origin, so the walk starts from the
    // local position: local x 3 under an unrotated root at x 10 with scale 2 gives 3 * 2 + 10 =
    // 16.
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation_.Rotate(Vec3::Scale(t->localScale_, p)) + t->localPosition_;
    return p;
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(t->localScale_, s);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localRotation_.Rotate(Vec3::Scale(localScale_, local)) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, then position, rotation and scale, the reverse of
    // TransformPoint. An axis with scale 0 gives 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse().Rotate(p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 world) {
    Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    Assign(localRotation_, parent_ ? parent_->Rotation().Inverse() * world : world);
}

void Transform::MarkPlacementChanged() {
    // Several changes between two reads of the version raise it just once.
    if (placementChanged_) return;
    placementChanged_ = true;
    ++placementVersion_;
    for (Transform* child : children_) child->MarkPlacementChanged();
}

// Clears the marks from here up: a transform above that is still marked would otherwise stop
// its next change from reaching this one.
void Transform::SettlePlacement() const {
    for (const Transform* t = this; t && t->placementChanged_; t = t->parent_)
        t->placementChanged_ = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a loop
    // Read before the links change, since these walk the old parents.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++hierarchyVersion_;
    MarkPlacementChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // Written without Assign: the mark set above still stands, as nothing has read the version
        // since.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    gameObject()->RefreshActiveInHierarchy();
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Counts with this one already taken out: moving A in A, B, C to 1 gives B, A, C. An index
    // past the end means last.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    std::size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path is not found here, a later sibling of the same name is still
        // tried.
        if (Transform* deeper = child->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

}  // namespace engine
