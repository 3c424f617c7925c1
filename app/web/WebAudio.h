#pragma once

#include <cstdint>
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
    // Neither the page's audio nor any sound is made yet: see MakeNextSound.
    WebAudio();

    // Synthesises the next of the game's sounds ("pickup", "beep", ...) as the desktop does,
    // making the page's audio with the first; false once every one is made. Called once a frame
    // after the frame is drawn: making them all takes a good share of a start, and the page's audio
    // waits for the player's first touch anyway.
    bool MakeNextSound();

    bool Has(std::string_view sound) const;
    // Plays what the last frame asked for.
    void Play(const engine::AudioPlayer& player);
    // "running", "suspended", "closed" or "none" (no audio in this browser).
    std::string State() const;

  private:
    bool AllMade() const;
    int IndexOf(std::string_view sound) const;
    int Find(std::string_view sound);

    std::vector<std::string> sounds_;   // the browser's clip number is the index
    std::vector<std::string> unknown_;  // names reported as missing, once each
    std::vector<std::int16_t> samples_;
    std::size_t nextName_ = 0;
};

}  // namespace web
