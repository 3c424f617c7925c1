#pragma once

#include <vector>

namespace engine {

// Collects the vibrations the game asks for during a frame, as the audio player collects
// sounds; a front end with a vibration motor plays them after the frame, the others ignore them.
class Haptics {
  public:
    Haptics() { requests_.reserve(8); }

    // One buzz of this many milliseconds; zero or less is ignored.
    void Vibrate(int milliseconds) {
        if (milliseconds <= 0) return;
        requests_.push_back(milliseconds);
        ++totalRequested_;
    }

    const std::vector<int>& Requests() const { return requests_; }
    long long TotalRequested() const { return totalRequested_; }
    // Called by the world when a frame begins; the front end took the last frame's requests.
    void BeginFrame() { requests_.clear(); }

  private:
    std::vector<int> requests_;
    long long totalRequested_ = 0;
};

}  // namespace engine
