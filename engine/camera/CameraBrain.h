#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraView.h"
#include "engine/core/Handle.h"

namespace engine {

class World;
class VirtualCamera;

// Shows the live virtual camera: of the enabled ones, the highest priority, ties going to the
// one enabled last. When the live camera changes, the view blends from where it was to the new
// camera over that camera's blend time with a smooth in-out curve. Advances on real time in
// step 7 of the frame, so blends also run while the time scale is 0.
class CameraBrain {
  public:
    explicit CameraBrain(World& world);  // the world owns the brain; cameras register themselves
    CameraBrain(const CameraBrain&) = delete;
    CameraBrain& operator=(const CameraBrain&) = delete;

    void Advance(float realDelta);

    // The view to render. Before any camera was live it is the default view at the origin.
    const CameraView& CurrentView() const { return view_; }
    bool HasView() const { return hasView_; }
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_; }
    // 0 at the start of a blend, 1 when it is done (and when not blending).
    float BlendProgress() const;

    // Virtual cameras register while they are enabled.
    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);

  private:
    VirtualCamera* ChooseLive();
    void GoLive(VirtualCamera* camera);
    void AdvanceBlend(float realDelta);
    static float SmoothStep(float t);

    std::vector<Handle<VirtualCamera>> cameras_;
    std::uint64_t nextEnableOrder_ = 1;
    Handle<VirtualCamera> live_;
    CameraView view_;
    CameraView blendFrom_;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
    bool hasView_ = false;
};

}  // namespace engine
