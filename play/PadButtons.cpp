/*
 * Button numbers outside the array are ignored: they never read as pressed or held, so callers
 * need no range check.
 */
#include "play/PadButtons.h"

namespace play {

bool PadButtons::Update(int button, bool held) {
    if (button < 0 || button >= MaxButtons) return false;
    const bool pressed = held && !held_[button];
    held_[button] = held;
    return pressed;
}

bool PadButtons::Held(int button) const {
    return button >= 0 && button < MaxButtons && held_[button];
}

}  // namespace play
