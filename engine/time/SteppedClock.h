#pragma once

#include "engine/time/RealClock.h"

namespace engine {

// A player's clock: the wall clock, or in a game across devices frames of one fixed length
// counted from the room's start, so that every device's world reads the same times.
class SteppedClock : public Clock {
  public:
    double Now() const override { return stepped_ ? frames_ * frameSeconds_ : real_.Now(); }

    // From now on the clock stands at 0 and moves a frame at a time.
    void StartFrames(double frameSeconds) {
        stepped_ = true;
        frames_ = 0;
        frameSeconds_ = frameSeconds;
    }
    void NextFrame() { ++frames_; }
    void BackToRealTime() { stepped_ = false; }
    bool Stepped() const { return stepped_; }
    // The wall clock, whichever the world reads.
    double RealNow() const { return real_.Now(); }

  private:
    RealClock real_;
    bool stepped_ = false;
    long long frames_ = 0;
    double frameSeconds_ = 1.0 / 60.0;
};

}  // namespace engine
