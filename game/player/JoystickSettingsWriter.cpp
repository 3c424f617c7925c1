/*
 * Passes the on-screen stick's value into the world's settings while the component is enabled.
 * Enabling adds three handlers to the stick; each hands its vector to Store, which writes x and y
 * under the solo seat's two keys, where PlayerController picks them up. Disabling takes the
 * handlers off again and writes zero if the stick is still held.
 */
#include "game/player/JoystickSettingsWriter.h"

#include "engine/io/Settings.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Player {

void JoystickSettingsWriter::OnCreate() {
    if (joystick.IsUnset()) joystick = GetComponent<engine::Joystick>();
}

void JoystickSettingsWriter::OnEnable() {
    engine::Joystick* stick = joystick.Get();
    if (!stick) return;
    stick->OnDrag.Add<&JoystickSettingsWriter::HandleDrag>(this);
    stick->OnRelease.Add<&JoystickSettingsWriter::HandleRelease>(this);
    stick->OnFloatingUpdate.Add<&JoystickSettingsWriter::HandleFloatingUpdate>(this);
    // Remembered apart from joystick, a public field that can be pointed elsewhere meanwhile, so
    // that OnDisable takes the handlers off the stick that got them.
    _subscribed = stick;
}

void JoystickSettingsWriter::OnDisable() {
    engine::Joystick* stick = _subscribed.Get();
    // Cleared before the null test, so a stick that is already gone is forgotten as well.
    _subscribed = nullptr;
    if (!stick) return;
    stick->OnDrag.Remove<&JoystickSettingsWriter::HandleDrag>(this);
    stick->OnRelease.Remove<&JoystickSettingsWriter::HandleRelease>(this);
    stick->OnFloatingUpdate.Remove<&JoystickSettingsWriter::HandleFloatingUpdate>(this);
    // Going away while a finger is still down must not leave the avatar walking on its own.
    if (stick->IsPressed()) Store({});
}

void JoystickSettingsWriter::HandleDrag(engine::Vec2 value) { Store(value); }

void JoystickSettingsWriter::HandleRelease(engine::Vec2 value) { Store(value); }

void JoystickSettingsWriter::HandleFloatingUpdate(engine::Vec2 value) { Store(value); }

void JoystickSettingsWriter::Store(engine::Vec2 value) { Store(GetWorld().GetSettings(), value); }

void JoystickSettingsWriter::Store(engine::Settings& settings, engine::Vec2 value) {
    settings.SetFloat(PlayerController::HorizontalKeyOf(PlayerController::SoloSeat), value.x);
    settings.SetFloat(PlayerController::VerticalKeyOf(PlayerController::SoloSeat), value.y);
}

}  // namespace Stovenic::Player

using Stovenic::Player::JoystickSettingsWriter;

STOVENIC_REGISTER_COMPONENT(JoystickSettingsWriter, "JoystickSettingsWriter") {
    t.Field("joystick", &JoystickSettingsWriter::joystick);
}
