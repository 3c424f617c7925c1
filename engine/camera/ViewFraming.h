#pragma once

#include "engine/camera/CameraView.h"
#include "engine/math/Vec3.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Fits a box of the world into a rectangle of the screen without moving the camera: the lens
// zooms until the whole box fits the rectangle's width and height, and shifts the picture so
// that the box sits in the rectangle's middle. The camera's position and rotation stay as they
// are; only what the player sees of them changes (the field of view and the lens shift).
class ViewFraming {
  public:
    // The box's extent as seen from `view`: the tangents (x / depth, y / depth) of its corners
    // along the camera's right and up axes. False when a corner is not in front of the camera.
    struct Extent {
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        float Width() const { return maxX - minX; }
        float Height() const { return maxY - minY; }
    };
    static bool Measure(const CameraView& view, Vec3 boxMin, Vec3 boxMax, Extent& extent);

    // `area` is in screen pixels from the lower-left corner. The view comes back unchanged
    // when the box cannot be measured or the screen or area is empty.
    static CameraView Fit(const CameraView& view, Vec3 boxMin, Vec3 boxMax, float screenWidth,
                          float screenHeight, const UiRect& area);
};

}  // namespace engine
