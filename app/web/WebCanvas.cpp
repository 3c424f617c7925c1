/*
 * Sizes the canvas's drawing buffer from its CSS size and a capped pixel ratio, and converts
 * points between the page (y down) and the screen (y up) with the sizes Update last stored.
 */
#include "app/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace web {

bool WebCanvas::Update(double ratioCap) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0,
                                    std::clamp(ratioCap, 1.0, kMaxPixelRatio));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the unchanged check, since the CSS size can shift while the rounded pixel size
    // stays the same; at least 1, as PageToScreen divides by it.
    cssWidth_ = std::max(1.0, cssWidth);
    cssHeight_ = std::max(1.0, cssHeight);
    if (width == width_ && height == height_ && ratio == ratio_) return false;
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    emscripten_set_canvas_element_size(kSelector, width_, height_);
    return true;
}

engine::Vec2 WebCanvas::PageToScreen(double cssX, double cssY) const {
    const double sx = width_ / cssWidth_;
    const double sy = height_ / cssHeight_;
    // With a CSS height of 400 and 800 pixels, page y 100 becomes 800 - 200 = 600.
    return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

engine::Vec2 WebCanvas::ScreenToPage(engine::Vec2 screen) const {
    const double sx = cssWidth_ / width_;
    const double sy = cssHeight_ / height_;
    return {static_cast<float>(screen.x * sx), static_cast<float>((height_ - screen.y) * sy)};
}

}  // namespace web
