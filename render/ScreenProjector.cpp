#include "render/ScreenProjector.h"

#include <cmath>

namespace render {

ScreenProjector::ScreenProjector(const engine::CameraView& view, float width, float height,
                                 float nearZ, float farZ)
    : width_(width > 0.0f ? width : 1.0f), height_(height > 0.0f ? height : 1.0f) {
    const float fov = view.fieldOfView > 1.0f ? view.fieldOfView : 60.0f;
    view_ = Mat4::View(view.position, view.rotation);
    projection_ = Mat4::Perspective(fov, width_ / height_, nearZ, farZ);
    // A shifted lens moves the picture across the screen: depth w is z, so adding shift * z to
    // x and y adds the shift to the projected point.
    projection_.At(0, 2) = view.lensShift.x;
    projection_.At(1, 2) = view.lensShift.y;
    viewProjection_ = projection_ * view_;
    focal_ = 1.0f / std::tan(fov * engine::Quat::kDegToRad * 0.5f);
}

bool ScreenProjector::Project(engine::Vec3 world, engine::Vec2& pixel, float& depth) const {
    float clip[4];
    viewProjection_.TransformHomogeneous(world, clip);
    depth = clip[3];
    if (clip[3] <= 1e-4f) return false;
    pixel = {(clip[0] / clip[3] * 0.5f + 0.5f) * width_,
             (clip[1] / clip[3] * 0.5f + 0.5f) * height_};
    return true;
}

float ScreenProjector::PixelsPerUnitAt(float depth) const {
    if (depth <= 1e-4f) return 0.0f;
    return height_ * 0.5f * focal_ / depth;
}

}  // namespace render
