#pragma once

#include <array>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class KeepClear;
class World;

// The part of the screen the kitchen is drawn into: the largest rectangle that no HUD panel,
// order card, on-screen control, version label or banner covers. The front ends update it once
// a frame; framed cameras read it from the world.
class ClearArea {
  public:
    static constexpr int kMaxObstacles = 48;
    // Pixels kept between the kitchen and what covers the screen, per 1000 pixels of the
    // screen's shorter side.
    static constexpr float kMarginPerMille = 8.0f;

    ClearArea();

    // The largest picture `aspect` times as wide as it is high that fits inside `screen` and
    // overlaps none of the obstacles, as near the screen's middle as they let it be. The whole
    // screen when nothing is left free.
    static UiRect Largest(const UiRect& screen, const UiRect* obstacles, int count, float aspect);

    // Collects the rectangles of the scene's KeepClear elements and of the banner, and sets the
    // world's safe area to the largest free rectangle for the live camera's framed box.
    void Update(World& world);
    // The obstacles of the last update, in screen pixels.
    const UiRect* Obstacles() const { return obstacles_.data(); }
    int ObstacleCount() const { return count_; }

  private:
    void Add(const UiRect& rect, float margin);
    static float FramedAspect(World& world);
    static UiRect CenteredPicture(const UiRect& screen, const UiRect& free, float aspect);

    std::vector<KeepClear*> marks_;
    std::array<UiRect, kMaxObstacles> obstacles_{};
    int count_ = 0;
};

}  // namespace engine
