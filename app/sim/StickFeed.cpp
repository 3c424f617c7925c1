/*
 * Hold and Release only record what the stick should do, and Frame delivers it, so a release
 * reaches the game once, on the next Frame, unless a new Hold comes first and cancels it.
 */
#include "app/sim/StickFeed.h"

#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/world/World.h"

namespace sim {

void StickFeed::Hold(engine::Vec2 deflection) {
    value_ = deflection;
    held_ = true;
    releasePending_ = false;
}

void StickFeed::Release() {
    if (!held_) return;
    held_ = false;
    releasePending_ = true;
    // The settings have no release call, so the pending Frame writes this reset value to them
    // instead.
    value_ = {};
}

void StickFeed::Frame() {
    if (!held_ && !releasePending_) return;
    engine::Joystick* joystick = world_.GetScene().FindFirstActive<engine::Joystick>();
    if (joystick) {
        route_ = Route::Joystick;
        if (held_)
            joystick->DragValue(value_);
        else
            joystick->Release();
    } else {
        route_ = Route::Settings;
        world_.GetSettings().SetFloat("h", value_.x);
        world_.GetSettings().SetFloat("v", value_.y);
    }
    releasePending_ = false;
}

}  // namespace sim
