#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"

namespace engine {
class Settings;
}

namespace Stovenic::Player {

// Carries the on-screen stick to the avatars: every drag, the release and (for the floating
// stick) every frame, the stick's value goes into the stored settings "h" and "v", which the
// avatars read every frame.
class JoystickSettingsWriter : public engine::Component {
  public:
    // Authored: the stick to listen to; the one on this object when not given.
    engine::Handle<engine::Joystick> joystick;

    // The one place the stick's value is written into the settings the avatars read; a front
    // end without a stick on the screen writes it here too.
    static void Store(engine::Settings& settings, engine::Vec2 value);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleDrag(engine::Vec2 value);
    void HandleRelease(engine::Vec2 value);
    void HandleFloatingUpdate(engine::Vec2 value);
    void Store(engine::Vec2 value);

    engine::Handle<engine::Joystick> _subscribed;  // where the handlers were added
};

}  // namespace Stovenic::Player
