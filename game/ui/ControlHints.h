#pragma once

#include <string>
#include <string_view>

namespace engine {
class PlayerInput;
class Scene;
class TextLabel;
}  // namespace engine

namespace Stovenic::UI {

// The line of small key (or gamepad button) hints shown instead of the touch buttons on a
// desktop or with a gamepad, made from the gameplay action map's own bindings, so a changed
// binding changes the hint: "WASD move · E pick/put · F chop/wash · Space dash · ...".
class ControlHints {
  public:
    enum class Device { Keyboard, Gamepad };

    static std::string Text(engine::PlayerInput& input, Device device);
    // The HUD's hint line (the object "KeyHints"), null when the scene has none.
    static engine::TextLabel* Line(const engine::Scene& scene);
    // The hint line shown with the hints of `device`, or hidden. Show is false when the scene
    // has no hint line or no gameplay input to read the bindings from.
    static bool Show(const engine::Scene& scene, Device device);
    static void Hide(const engine::Scene& scene);
    // The name a player knows a control by: "<Keyboard>/leftShift" is "Shift", "<Gamepad>/
    // buttonSouth" is "A". Empty for a binding of another device.
    static std::string KeyName(std::string_view binding, Device device);
    // A game across devices never pauses: its hints offer no pause. Class-wide, as the hints of
    // every scene loaded meanwhile follow it.
    static void SetPauseOffered(bool offered) { _pauseOffered = offered; }
    static bool PauseOffered() { return _pauseOffered; }

  private:
    static inline bool _pauseOffered = true;
};

}  // namespace Stovenic::UI
