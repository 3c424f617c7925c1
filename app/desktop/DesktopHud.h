#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The HUD of a game played with keys or a gamepad: the touch controls are not shown and take
// no room, and the line of key (or button) hints made from the bindings is shown instead.
class DesktopHud {
  public:
    static void Apply(engine::Scene& scene, bool gamepad);
};

}  // namespace desktop
