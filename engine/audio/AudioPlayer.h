#pragma once

#include <vector>

namespace engine {

class AudioClip;

// Collects the one-shot sounds requested during a frame; a front end plays them after the
// frame, the simulator and tests read them.
class AudioPlayer {
public:
    struct Request {
        const AudioClip* clip;
        float volume;
    };

    AudioPlayer() { requests_.reserve(32); }

    // A non-positional one-shot sound. A missing clip is ignored.
    void PlayOneShot(const AudioClip* clip, float volume = 1.0f) {
        if (!clip) return;
        requests_.push_back({clip, volume});
        ++totalPlayed_;
    }

    const std::vector<Request>& Requests() const { return requests_; }
    long long TotalPlayed() const { return totalPlayed_; }
    // Called by the world when a frame begins; the front end took the last frame's requests.
    void BeginFrame() { requests_.clear(); }

private:
    std::vector<Request> requests_;
    long long totalPlayed_ = 0;
};

}  // namespace engine
