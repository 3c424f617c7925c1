#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioPlayer;
}

namespace web {

// The game's one-shot sounds through the browser's audio. Browsers start audio suspended until
// the player touches or clicks the page; the page resumes it inside the first touch-end, click
// or key press (a touch-start does not count everywhere). Until then sounds are dropped, not
// saved up for a burst later.
class WebAudio {
  public:
    WebAudio();

    // Makes a clip the game can name in its sound clips ("pickup", "beep", ...): mono samples
    // in -1..1 at `sampleRate`.
    void Define(std::string_view sound, const std::vector<float>& samples, int sampleRate);
    bool Has(std::string_view sound) const;
    // Plays what the last frame asked for.
    void Play(const engine::AudioPlayer& player);
    // "running", "suspended", "closed" or "none" (no audio in this browser).
    std::string State() const;

  private:
    int IndexOf(std::string_view sound) const;

    std::vector<std::string> sounds_;  // the browser's clip number is the index
};

}  // namespace web
