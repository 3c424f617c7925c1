/*
 * Projects the target's position plus a world-space offset through the current camera view each
 * frame and writes the screen point to its own transform.
 */
#include "game/ui/FollowTarget.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace Stovenic::UI {

namespace {
// Changes smaller than this (squared) are not written.
constexpr float MinimumSqrChange = 1e-10f;
}  // namespace

void FollowTarget::OnCreate() { cam = &GetWorld().Cameras(); }

void FollowTarget::OnAfterFrame() {
    const engine::Transform* followed = target.Get();
    // With no target the element stays where it last was.
    if (!followed || !cam) return;
    const engine::World& world = GetWorld();
    const engine::Vec3 p = cam->CurrentView().ScreenPoint(
        followed->Position() + offset, world.ScreenWidth(), world.ScreenHeight());
    engine::Transform* own = transform();
    // The threshold equals a movement of 0.00001 units; smaller ones leave the transform
    // untouched.
    if ((p - own->Position()).SqrLength() >= MinimumSqrChange) own->SetPosition(p);
}

}  // namespace Stovenic::UI

using Stovenic::UI::FollowTarget;

STOVENIC_REGISTER_COMPONENT(FollowTarget, "FollowTarget") {
    t.Field("target", &FollowTarget::target);
    t.Field("offset", &FollowTarget::offset);
}
