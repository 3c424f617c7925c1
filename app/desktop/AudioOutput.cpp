/*
 * Opens the default OpenAL device, fills one buffer per synthesised sound, and plays each frame's
 * requests on a fixed ring of sources. If the device or its context cannot be had, context_ stays
 * null; Play and the destructor both test it first, so silence needs no other handling. Play finds
 * each buffer by name and gives it to the next source in the ring.
 */
#include "app/desktop/AudioOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/log/Log.h"
#include "render/SoundSynth.h"

namespace desktop {

namespace {

constexpr std::size_t kVoices = 16;

// The sound libraries print their own complaints when there is no device; the game says it in
// one line of its own instead, so theirs go nowhere while the device is opened.
class QuietStandardError {
  public:
    // The duplicate keeps the real standard error open while descriptor 2 points at /dev/null.
    // Working on the descriptor also catches output that C libraries write without going through
    // std::cerr.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

}  // namespace

AudioOutput::AudioOutput() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // unless the player asked for OpenAL's own log
    {
        QuietStandardError quiet;
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
    }
    // A context that exists but cannot be made current is given up too. The context goes before
    // the device it was made on, and the null pointers make Available() false.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        engine::Log::Warning("[Audio] No audio device; the game runs silent");
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return;
    }
    std::vector<std::int16_t> samples;
    for (std::string_view name : render::SoundSynth::Names()) {
        samples.clear();
        render::SoundSynth::Make(name, samples);
        // Clip holds a view of the name, not a copy, so the characters behind Names() must outlive
        // this object.
        Clip clip{name, 0};
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                     render::SoundSynth::kSampleRate);
        clips_.push_back(clip);
    }
    sources_.resize(kVoices);
    alGenSources(static_cast<ALsizei>(kVoices), sources_.data());
    unknown_.reserve(8);
}

AudioOutput::~AudioOutput() {
    if (!context_) return;
    // Sources go first, because OpenAL refuses to delete a buffer that is still attached to a
    // source.
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const Clip& clip : clips_) alDeleteBuffers(1, &clip.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint AudioOutput::BufferFor(std::string_view sound) {
    for (const Clip& clip : clips_)
        if (clip.name == sound) return clip.buffer;
    // Remembering the name limits the warning to once per sound, not once per request.
    if (std::find(unknown_.begin(), unknown_.end(), sound) == unknown_.end()) {
        unknown_.emplace_back(sound);
        engine::Log::Warning("[Audio] No sound named \"", sound, "\"; it stays silent");
    }
    return 0;
}

void AudioOutput::Play(const engine::AudioPlayer& player) {
    if (!context_) return;
    for (const engine::AudioPlayer::Request& request : player.Requests()) {
        const ALuint buffer = BufferFor(request.clip->sound);
        if (!buffer) continue;
        // The oldest voice makes way for the new sound.
        const ALuint source = sources_[nextSource_];
        // With 16 voices the index runs from 0 to 15 and wraps, so a 17th sound reuses the first
        // source.
        nextSource_ = (nextSource_ + 1) % sources_.size();
        // OpenAL does not allow the buffer of a playing source to be changed, so the source is
        // stopped first.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_GAIN, std::clamp(request.volume, 0.0f, 1.0f));
        alSourcePlay(source);
    }
}

}  // namespace desktop
