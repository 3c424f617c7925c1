/*
 * Turns each frame's direction into a drag of the stick, with driving_ marking the drag as its
 * own, so a zero direction releases it once.
 */
#include "app/web/StickDriver.h"

#include "engine/ui/Joystick.h"

namespace web {

void StickDriver::Drive(engine::Joystick* stick, engine::Vec2 direction) {
    if (!stick) {
        driving_ = false;
        return;
    }
    const bool held = direction.SqrLength() > 0.0f;
    if (stick->IsPressed() && !driving_) return;  // a finger holds it
    if (held) {
        stick->DragValue(direction);
        driving_ = true;
    } else if (driving_) {
        stick->Release();
        driving_ = false;
    }
}

}  // namespace web
