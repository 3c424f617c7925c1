#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Joystick;
}

namespace web {

// Feeds the on-screen stick from the keys and the gamepad, so that their movement takes the
// same road as a finger's: the stick's drag, its settings writer, the stored settings "h" and
// "v". A finger on the stick has the last word; the devices wait until it lifts.
class StickDriver {
  public:
    // Once a frame before input, with the devices' combined direction (length up to 1).
    void Drive(engine::Joystick* stick, engine::Vec2 direction);

  private:
    bool driving_ = false;
};

}  // namespace web
