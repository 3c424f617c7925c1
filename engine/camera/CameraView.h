#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Where the player looks from: what the renderer needs of the camera each frame.
struct CameraView {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
};

}  // namespace engine
