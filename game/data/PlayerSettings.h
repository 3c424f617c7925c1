#pragma once

#include <string_view>

namespace engine {
class Settings;
}

namespace Stovenic::Data {

// The player's own choices, kept in the stored settings next to the joystick's "h" and "v":
// sound, vibration, the left-handed touch layout and whether the guided first kitchen was
// played or skipped. Each is 1 or 0; a missing key reads as the default.
class PlayerSettings {
  public:
    static constexpr std::string_view SoundKey = "sound";
    static constexpr std::string_view VibrationKey = "vibration";
    static constexpr std::string_view LeftHandedKey = "leftHanded";
    static constexpr std::string_view GuidedDoneKey = "guidedDone";

    static bool SoundOn(const engine::Settings& settings);
    static bool VibrationOn(const engine::Settings& settings);
    static bool LeftHanded(const engine::Settings& settings);
    // True once the guided first kitchen was finished or skipped: the front ends then start in
    // the kitchen itself.
    static bool GuidedDone(const engine::Settings& settings);

    static bool Get(const engine::Settings& settings, std::string_view key);
    static void Set(engine::Settings& settings, std::string_view key, bool on);
    // Turns the choice over and returns the new value.
    static bool Toggle(engine::Settings& settings, std::string_view key);
};

}  // namespace Stovenic::Data
