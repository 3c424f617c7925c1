#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// Where the player looks from: what the renderer needs of the camera each frame.
struct CameraView {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
    // Where the line of sight lands on the screen, in half screens from the centre (x right,
    // y up): a framed camera shifts its picture into the part of the screen left free.
    Vec2 lensShift{};

    // Where `world` shows on a screen of the given size: x and y in pixels from the lower-left
    // corner, z the distance in front of the camera (negative behind it).
    Vec3 ScreenPoint(Vec3 world, float screenWidth, float screenHeight) const;
};

}  // namespace engine
