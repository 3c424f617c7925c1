/*
 * Keeps on/off choices as floats in the settings store. The named readers and Toggle go through
 * Get, so defaults and the threshold live in one place. Set and Toggle change the value but do not
 * call Save.
 */
#include "game/data/PlayerSettings.h"

#include "engine/io/Settings.h"

namespace Stovenic::Data {

// Sound and vibration are on until the player turns them off.
bool PlayerSettings::Get(const engine::Settings& settings, std::string_view key) {
    const bool byDefault = key == SoundKey || key == VibrationKey;
    // The middle is the dividing line: a stored 0.5 reads as on, 0.4 as off.
    return settings.GetFloat(key, byDefault ? 1.0f : 0.0f) >= 0.5f;
}

bool PlayerSettings::SoundOn(const engine::Settings& settings) { return Get(settings, SoundKey); }

bool PlayerSettings::VibrationOn(const engine::Settings& settings) {
    return Get(settings, VibrationKey);
}

bool PlayerSettings::LeftHanded(const engine::Settings& settings) {
    return Get(settings, LeftHandedKey);
}

bool PlayerSettings::GuidedDone(const engine::Settings& settings) {
    return Get(settings, GuidedDoneKey);
}

void PlayerSettings::Set(engine::Settings& settings, std::string_view key, bool on) {
    settings.SetFloat(key, on ? 1.0f : 0.0f);
}

bool PlayerSettings::Toggle(engine::Settings& settings, std::string_view key) {
    const bool on = !Get(settings, key);
    Set(settings, key, on);
    return on;
}

}  // namespace Stovenic::Data
