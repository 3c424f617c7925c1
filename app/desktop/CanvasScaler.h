#pragma once

#include <vector>

namespace engine {
class Canvas;
class World;
}  // namespace engine

namespace desktop {

// Screen canvases are authored for a 1280 x 720 screen; this fits them to the window by setting
// each one's scale factor to the smaller of the two ratios, and tells the world the screen size.
class CanvasScaler {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    CanvasScaler() { canvases_.reserve(32); }
    void Apply(engine::World& world, int width, int height);

  private:
    std::vector<engine::Canvas*> canvases_;
};

}  // namespace desktop
