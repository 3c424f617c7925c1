#pragma once

#include "engine/scene/Transform.h"
#include "render/Mat4.h"

namespace render {

// The full placement of a transform in the world: every parent's position, rotation and scale
// composed, so scaled and rotated parents place their children exactly.
inline Mat4 WorldMatrix(const engine::Transform& t) {
    Mat4 m = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const engine::Transform* p = t.Parent(); p; p = p->Parent())
        m = Mat4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

}  // namespace render
