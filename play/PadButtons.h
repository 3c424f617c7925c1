#pragma once

#include <array>

namespace play {

// One gamepad's buttons from frame to frame, numbered as the front end's platform numbers them:
// which are held, and which went down since the frame before. A press counts once, however
// long the button stays down.
class PadButtons {
  public:
    static constexpr int MaxButtons = 17;  // the browser's standard layout; GLFW's has 15

    // This frame's state of a button; true when it went down since the last frame.
    bool Update(int button, bool held);
    bool Held(int button) const;
    // Lets go of every button (the pad went away): one held when it is back is a new press.
    void Release() { held_ = {}; }

  private:
    std::array<bool, MaxButtons> held_{};
};

}  // namespace play
