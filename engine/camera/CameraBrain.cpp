/*
 * Picks one enabled virtual camera per frame and moves the rendered view to it, at once or by a
 * timed blend. Advance updates the camera poses, lets ChooseLive decide, and then either starts a
 * blend through GoLive or carries on the running one. The view is kept between frames, so each
 * blend can start from what was last shown.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"

namespace engine {

CameraBrain::CameraBrain(World&) { cameras_.reserve(8); }

void CameraBrain::Register(VirtualCamera* camera) {
    // Registering again gives a camera a new, higher order, so it wins ties, but does not list it
    // twice.
    camera->enableOrder_ = nextEnableOrder_++;
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void CameraBrain::Unregister(VirtualCamera* camera) {
    // Also sweeps out handles whose camera no longer exists.
    cameras_.erase(
        std::remove_if(cameras_.begin(), cameras_.end(),
                       [&](const Handle<VirtualCamera>& h) { return h.Get() == camera || !h; }),
        cameras_.end());
}

VirtualCamera* CameraBrain::ChooseLive() {
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& handle : cameras_) {
        VirtualCamera* camera = handle.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->EnableOrder() > best->EnableOrder()))
            best = camera;
    }
    return best;
}

float CameraBrain::SmoothStep(float t) {
    t = Mathf::Clamp01(t);
    // Flat at both ends: t = 0.25 gives 0.15625, and 0.5 stays 0.5.
    return t * t * (3.0f - 2.0f * t);
}

float CameraBrain::BlendProgress() const {
    return IsBlending() ? blendElapsed_ / blendDuration_ : 1.0f;
}

void CameraBrain::GoLive(VirtualCamera* camera) {
    // The first camera ever cuts in, as there is no earlier view to blend from.
    const bool blend = hasView_ && camera->blendTime > 0.0f;
    live_ = camera;
    blendFrom_ = view_;  // from wherever the view is now, also in the middle of a blend
    blendDuration_ = blend ? camera->blendTime : 0.0f;
    blendElapsed_ = 0.0f;
}

void CameraBrain::AdvanceBlend(float realDelta) {
    blendElapsed_ += realDelta;
    // Frame lengths from the clock do not add up exactly; a blend of 1 s ends after 60 frames.
    if (blendElapsed_ + 1e-5f >= blendDuration_) blendElapsed_ = blendDuration_;
}

void CameraBrain::Advance(float realDelta) {
    for (const Handle<VirtualCamera>& handle : cameras_)
        if (VirtualCamera* camera = handle.Get(); camera && camera->IsActiveAndEnabled())
            camera->UpdatePose();

    VirtualCamera* chosen = ChooseLive();
    if (!chosen) {
        // hasView_ stays set, so the next camera to go live, even the same one, blends from this
        // held view.
        live_ = nullptr;  // the view stays where it was
        blendDuration_ = 0.0f;
        return;
    }
    // A new blend is not advanced in its first frame, which therefore still shows the starting
    // view.
    if (chosen != live_.Get())
        GoLive(chosen);
    else if (IsBlending())
        AdvanceBlend(realDelta);

    // Read every frame, so a blend follows a camera that is itself moving.
    const CameraView target = chosen->View();
    if (!IsBlending()) {
        view_ = target;
    } else {
        const float t = SmoothStep(blendElapsed_ / blendDuration_);
        view_.position = Vec3::Lerp(blendFrom_.position, target.position, t);
        view_.rotation = Quat::Slerp(blendFrom_.rotation, target.rotation, t);
        view_.fieldOfView = Mathf::Lerp(blendFrom_.fieldOfView, target.fieldOfView, t);
        view_.lensShift = Vec2::Lerp(blendFrom_.lensShift, target.lensShift, t);
    }
    hasView_ = true;
}

}  // namespace engine
