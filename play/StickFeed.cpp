/*
 * Keeps one stick value and passes it on once a frame, to the joystick or to the stored settings.
 * Hold and Release only change the state; Frame does the sending.
 */
#include "play/StickFeed.h"

#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/world/World.h"
#include "game/player/JoystickSettingsWriter.h"

namespace play {

void StickFeed::Hold(engine::Vec2 deflection) {
    value_ = deflection;
    held_ = true;
    releasePending_ = false;
}

void StickFeed::Release() {
    if (!held_) return;
    held_ = false;
    // Lets one more Frame through to send the zero; without it the last direction would stay in
    // force.
    releasePending_ = true;
    value_ = {};
}

void StickFeed::Steer(engine::Vec2 direction) {
    if (direction.SqrLength() > 0.0f)
        Hold(direction);
    else
        Release();
}

void StickFeed::Frame() { Frame(world_.GetScene().FindFirstActive<engine::Joystick>()); }

void StickFeed::Frame(engine::Joystick* joystick) {
    if (!held_ && !releasePending_) return;
    releasePending_ = false;
    if (!joystick) {
        route_ = Route::Settings;
        driving_ = false;
        Stovenic::Player::JoystickSettingsWriter::Store(world_.GetSettings(), value_);
        return;
    }
    route_ = Route::Joystick;
    // A pending release is already used up here, so it won't cut the finger's drag short later.
    if (joystick->IsPressed() && !driving_) return;  // a finger holds it
    if (held_) {
        joystick->DragValue(value_);
        driving_ = true;
    } else {
        joystick->Release();
        driving_ = false;
    }
}

}  // namespace play
