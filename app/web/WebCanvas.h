#pragma once

#include "engine/math/Vec2.h"

namespace web {

// The page's canvas: it fills the window, and its drawing buffer follows the CSS size times the
// device pixel ratio, so the picture stays sharp after a rotation or a zoom. Screen pixels have
// the origin at the lower left with y up, as the engine's UI expects; page (CSS) points have it
// at the upper left with y down.
class WebCanvas {
  public:
    static constexpr const char* kSelector = "#canvas";
    // Past this ratio a phone's extra pixels cost fill rate without looking sharper.
    static constexpr double kMaxPixelRatio = 3.0;

    // Reads the CSS size and the pixel ratio (at most `ratioCap`) and resizes the drawing
    // buffer when they changed. True when the size changed.
    bool Update(double ratioCap = kMaxPixelRatio);

    int Width() const { return width_; }
    int Height() const { return height_; }
    double CssWidth() const { return cssWidth_; }
    double CssHeight() const { return cssHeight_; }
    double PixelRatio() const { return ratio_; }

    engine::Vec2 PageToScreen(double cssX, double cssY) const;
    engine::Vec2 ScreenToPage(engine::Vec2 screen) const;

  private:
    int width_ = 1;
    int height_ = 1;
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    double ratio_ = 1.0;
};

}  // namespace web
