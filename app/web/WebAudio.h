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
    // Makes every sound the game's clips name ("pickup", "beep", ...), synthesised at start as
    // on the desktop.
    WebAudio();

    bool Has(std::string_view sound) const;
    // Plays what the last frame asked for.
    void Play(const engine::AudioPlayer& player);
    // "running", "suspended", "closed" or "none" (no audio in this browser).
    std::string State() const;

  private:
    int IndexOf(std::string_view sound) const;
    int Find(std::string_view sound);

    std::vector<std::string> sounds_;   // the browser's clip number is the index
    std::vector<std::string> unknown_;  // names reported as missing, once each
};

}  // namespace web
