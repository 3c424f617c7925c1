#pragma once

#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

class InputAction;

// What a handler learns when an action fires: which action, which control made it fire, the
// control's value and when it happened.
struct CallbackContext {
    InputAction* action = nullptr;
    // The binding that fired, e.g. "<Keyboard>/space"; empty when the action was performed by name
    // (an on-screen button bound to the action itself, the simulator).
    std::string_view control;
    // Buttons read (1, 0); sticks and joysticks give both axes.
    Vec2 value{1.0f, 0.0f};
    // Real time of the frame in which the action was delivered, in seconds.
    double time = 0.0;

    bool ReadButton() const { return value.x >= 0.5f || value.x <= -0.5f; }
    float ReadFloat() const { return value.x; }
    Vec2 ReadVec2() const { return value; }
};

}  // namespace engine
