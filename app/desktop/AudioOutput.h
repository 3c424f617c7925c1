#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioPlayer;
}

namespace desktop {

// Plays the frame's one-shot sounds through OpenAL. The clips are synthesised once at start;
// a small ring of sources lets sounds overlap. Without an audio device the game runs silent
// (one log line says so).
class AudioOutput {
  public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Available() const { return context_ != nullptr; }
    // Plays every sound requested in the frame that just ran.
    void Play(const engine::AudioPlayer& player);

  private:
    struct Clip {
        std::string_view name;
        ALuint buffer = 0;
    };
    ALuint BufferFor(std::string_view sound);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Clip> clips_;
    std::vector<ALuint> sources_;
    std::size_t nextSource_ = 0;
    std::vector<std::string> unknown_;
};

}  // namespace desktop
