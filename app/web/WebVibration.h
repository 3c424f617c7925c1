#pragma once

namespace engine {
class Haptics;
}

namespace web {

// The game's vibrations through the browser's vibration call, on browsers that have it (phones
// with a motor; desktops and some browsers have none, and the requests are dropped).
class WebVibration {
  public:
    // Plays what the last frame asked for: one buzz, the longest of the frame's requests.
    static void Play(const engine::Haptics& haptics);
};

}  // namespace web
