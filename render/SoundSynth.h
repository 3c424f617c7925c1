#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace render {

// The game's one-shot sounds, made from code at start so the game ships no audio files: short
// mono clips of 16-bit samples. The names are the ones AudioClip.sound carries.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Every name Make knows.
    static std::span<const std::string_view> Names();
    // The clip for a name; false (and nothing written) for a name it does not know.
    static bool Make(std::string_view name, std::vector<std::int16_t>& samples);
};

}  // namespace render
