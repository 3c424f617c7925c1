#pragma once

#include "engine/camera/CameraView.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "render/Mat4.h"

namespace render {

// Where world points land on the screen for the current camera, in pixels with y up.
class ScreenProjector {
  public:
    ScreenProjector() = default;
    ScreenProjector(const engine::CameraView& view, float width, float height, float nearZ,
                    float farZ);

    // False for a point behind the camera. `depth` is its distance along the view direction.
    bool Project(engine::Vec3 world, engine::Vec2& pixel, float& depth) const;
    // How many pixels one world unit spans at that depth, facing the camera.
    float PixelsPerUnitAt(float depth) const;

    const Mat4& ViewMatrix() const { return view_; }
    const Mat4& ProjectionMatrix() const { return projection_; }
    const Mat4& ViewProjection() const { return viewProjection_; }
    float Width() const { return width_; }
    float Height() const { return height_; }

  private:
    Mat4 view_;
    Mat4 projection_;
    Mat4 viewProjection_;
    float width_ = 1.0f;
    float height_ = 1.0f;
    float focal_ = 1.0f;  // 1 / tan(fov / 2)
};

}  // namespace render
