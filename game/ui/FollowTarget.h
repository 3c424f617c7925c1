#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Stovenic::UI {

// Keeps a screen-space element (a progress bar, a label) over a point in the kitchen: after all
// other updates of every frame it moves to where the point shows on screen.
class FollowTarget : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::Transform> target;
    engine::Vec3 offset{};  // world-space, added to the target's position

  protected:
    void OnCreate() override;
    void OnAfterFrame() override;

  private:
    engine::CameraBrain* cam = nullptr;  // the camera the player sees through
};

}  // namespace Stovenic::UI
