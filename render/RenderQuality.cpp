/*
 * Turns the page's clock into level changes. FrameDrawn closes a window once enough time has
 * passed, and its rate leads to Climb, StepDown or neither. Both set `settling_`, which makes
 * FrameDrawn discard the next window.
 */
#include "render/RenderQuality.h"

namespace render {

RenderQuality::RenderQuality(double devicePixelRatio) {
    // Past the device's ratio only multisampling can still make a difference.
    while (ceiling_ > 0 && kLevels[ceiling_ - 1].pixelRatioCap >= devicePixelRatio &&
           kLevels[ceiling_].multisample == kLevels[ceiling_ - 1].multisample)
        --ceiling_;
}

bool RenderQuality::FrameDrawn(double nowSeconds) {
    if (held_) return false;
    if (windowStart_ < 0.0) windowStart_ = nowSeconds;
    ++frames_;
    const double elapsed = nowSeconds - windowStart_;
    if (elapsed < kWindowSeconds) return false;
    // The frame that opens a window is counted too, so n frames span n - 1 intervals: 61 frames in
    // 1.0 s are 60 fps.
    const double fps = (frames_ - 1) / elapsed;
    windowStart_ = nowSeconds;
    frames_ = 1;
    if (settling_) {
        settling_ = false;
        return false;
    }
    if (fps < kSlowFps) return StepDown();
    if (fps >= kSmoothFps) return Climb();
    return false;
}

void RenderQuality::Hold(int level) {
    level_ = level < 0 ? 0 : level < kLevelCount ? level : kLevelCount - 1;
    held_ = true;
}

bool RenderQuality::Climb() {
    if (level_ >= ceiling_) return false;
    ++level_;
    settling_ = true;
    return true;
}

bool RenderQuality::StepDown() {
    if (level_ == 0) return false;
    ceiling_ = level_ - 1;
    --level_;
    settling_ = true;
    return true;
}

}  // namespace render
