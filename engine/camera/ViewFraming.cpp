/*
 * Turns a world box and a screen rectangle into a field of view and a lens shift. Fit has Measure
 * reduce the box's eight corners to a span of tangents, takes the largest zoom at which both spans
 * still fit, then works out the shift that centres them. It inverts the projection in
 * CameraView::ScreenPoint, so the two must change together.
 */
#include "engine/camera/ViewFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Corners closer than this to the camera's plane cannot be framed.
constexpr float kMinimumDepth = 0.05f;
}  // namespace

bool ViewFraming::Measure(const CameraView& view, Vec3 boxMin, Vec3 boxMax, Extent& extent) {
    const Quat toLocal = view.rotation.Inverse();
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick max over min on x, y and z: corner 5 is (max
        // x, min y, max z).
        const Vec3 world{corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                         corner & 4 ? boxMax.z : boxMin.z};
        const Vec3 local = toLocal.Rotate(world - view.position);
        // Corners seen so far are already in `extent`, so it must not be used after false.
        if (local.z < kMinimumDepth) return false;
        const float x = local.x / local.z;
        const float y = local.y / local.z;
        extent.minX = first ? x : std::min(extent.minX, x);
        extent.maxX = first ? x : std::max(extent.maxX, x);
        extent.minY = first ? y : std::min(extent.minY, y);
        extent.maxY = first ? y : std::max(extent.maxY, y);
        first = false;
    }
    return true;
}

CameraView ViewFraming::Fit(const CameraView& view, Vec3 boxMin, Vec3 boxMax, float screenWidth,
                            float screenHeight, const UiRect& area) {
    Extent extent;
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || area.width <= 0.0f || area.height <= 0.0f ||
        !Measure(view, boxMin, boxMax, extent) || extent.Width() <= 0.0f || extent.Height() <= 0.0f)
        return view;
    // The area in normalised device units (-1..1 across the screen).
    const float left = 2.0f * area.x / screenWidth - 1.0f;
    const float right = 2.0f * area.XMax() / screenWidth - 1.0f;
    const float bottom = 2.0f * area.y / screenHeight - 1.0f;
    const float top = 2.0f * area.YMax() / screenHeight - 1.0f;
    const float aspect = screenWidth / screenHeight;
    // focal: device units per tangent unit vertically (1 / tan(fov / 2)); horizontally it is
    // focal / aspect.
    const float focal =
        std::min((right - left) * aspect / extent.Width(), (top - bottom) / extent.Height());
    // On a 2000 by 1000 screen used whole, an extent of 1 by 1 gives min(4, 2) = 2, a field of
    // view of about 53 degrees.
    CameraView framed = view;
    framed.fieldOfView = 2.0f * Mathf::Atan2(1.0f, focal) / Quat::kDegToRad;
    framed.lensShift = {(left + right) * 0.5f - focal / aspect * (extent.minX + extent.maxX) * 0.5f,
                        (bottom + top) * 0.5f - focal * (extent.minY + extent.maxY) * 0.5f};
    return framed;
}

}  // namespace engine
