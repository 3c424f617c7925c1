#pragma once

#include <cstdint>

#include "engine/camera/CameraView.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A camera the brain can show. Switching it on and off is activating or deactivating its object.
// With a follow target its object sits at the target's position plus `followOffset` (world
// axes); with a look-at target it turns towards that target; otherwise its own transform is
// the view. Of the enabled cameras the brain shows the one with the highest priority, and of
// equals the one enabled last.
class VirtualCamera : public Component {
  public:
    // Authored.
    int priority = 10;
    Handle<Transform> follow;
    Vec3 followOffset{0.0f, 0.0f, 0.0f};
    Handle<Transform> lookAt;
    float fieldOfView = 60.0f;
    // Seconds of real time the brain takes to blend to this camera when it goes live; 0 cuts.
    float blendTime = 2.0f;
    // A box of the world kept whole in view: when `frameMax` lies above `frameMin` on every axis,
    // the lens zooms and shifts so that the box fills the world's safe area of the screen.
    Vec3 frameMin{0.0f, 0.0f, 0.0f};
    Vec3 frameMax{0.0f, 0.0f, 0.0f};

    bool Frames() const {
        return frameMax.x > frameMin.x && frameMax.y > frameMin.y && frameMax.z > frameMin.z;
    }

    // Moves the camera's object onto its follow and look-at targets (called by the brain).
    void UpdatePose();
    // The camera's current view (after UpdatePose), framed to the safe area when it frames.
    CameraView View() const;

    // Increases each time the camera is enabled; the brain breaks priority ties with it.
    std::uint64_t EnableOrder() const { return enableOrder_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraBrain;
    // What a framing is worked out from. A camera standing still before a screen that stays the
    // same gets the framing it had, without the work.
    struct FramingInputs {
        CameraView view;
        Vec3 boxMin;
        Vec3 boxMax;
        float screenWidth = 0.0f;
        float screenHeight = 0.0f;
        UiRect safeArea;
    };

    std::uint64_t enableOrder_ = 0;
    mutable bool hasFraming_ = false;
    mutable FramingInputs framedFrom_{};
    mutable CameraView framed_{};
};

}  // namespace engine
