#include "game/ui/FollowTarget.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace Stovenic::UI {

namespace {
// Changes smaller than this (squared) are not written.
constexpr float MinimumSqrChange = 1e-10f;
// A point in the camera's own plane has no screen position; it is taken as just in front.
constexpr float NearestDepth = 1e-6f;
}  // namespace

void FollowTarget::OnCreate() { cam = &GetWorld().Cameras(); }

engine::Vec3 FollowTarget::WorldToScreenPoint(const engine::CameraView& view, engine::Vec3 world,
                                              float screenWidth, float screenHeight) {
    const engine::Vec3 local = view.rotation.Inverse().Rotate(world - view.position);
    float depth = local.z;
    if (std::fabs(depth) < NearestDepth) depth = depth < 0.0f ? -NearestDepth : NearestDepth;
    const float halfHeight = engine::Mathf::Tan(view.fieldOfView * 0.5f * engine::Quat::kDegToRad);
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f;
    const float ndcX = local.x / (depth * halfHeight * aspect);
    const float ndcY = local.y / (depth * halfHeight);
    return {(ndcX + 1.0f) * 0.5f * screenWidth, (ndcY + 1.0f) * 0.5f * screenHeight, local.z};
}

void FollowTarget::OnAfterFrame() {
    const engine::Transform* followed = target.Get();
    if (!followed || !cam) return;
    const engine::World& world = GetWorld();
    const engine::Vec3 p = WorldToScreenPoint(cam->CurrentView(), followed->Position() + offset,
                                              world.ScreenWidth(), world.ScreenHeight());
    engine::Transform* own = transform();
    if ((p - own->Position()).SqrLength() >= MinimumSqrChange) own->SetPosition(p);
}

}  // namespace Stovenic::UI

using Stovenic::UI::FollowTarget;

STOVENIC_REGISTER_COMPONENT(FollowTarget, "FollowTarget") {
    t.Field("target", &FollowTarget::target);
    t.Field("offset", &FollowTarget::offset);
}
