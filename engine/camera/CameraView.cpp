#include "engine/camera/CameraView.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// A point in the camera's own plane has no screen position; it is taken as just in front.
constexpr float kNearestDepth = 1e-6f;
}  // namespace

Vec3 CameraView::ScreenPoint(Vec3 world, float screenWidth, float screenHeight) const {
    const Vec3 local = rotation.Inverse().Rotate(world - position);
    float depth = local.z;
    if (std::fabs(depth) < kNearestDepth) depth = depth < 0.0f ? -kNearestDepth : kNearestDepth;
    const float halfHeight = Mathf::Tan(fieldOfView * 0.5f * Quat::kDegToRad);
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f;
    const float ndcX = local.x / (depth * halfHeight * aspect) + lensShift.x;
    const float ndcY = local.y / (depth * halfHeight) + lensShift.y;
    return {(ndcX + 1.0f) * 0.5f * screenWidth, (ndcY + 1.0f) * 0.5f * screenHeight, local.z};
}

}  // namespace engine
