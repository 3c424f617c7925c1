#pragma once

#include "engine/time/RealClock.h"

namespace engine {

// A player's clock: the wall clock, or in a game across devices frames of one fixed length
// counted from the room's start, so that every device's world reads the same times.
class SteppedClock : public Clock {
  public:
    // n / rate, divided rather than n times a rounded frame length: the simulator's clock reads
    // the same, and so every device's world adds up the same frame times to the last bit.
    double Now() const override {
        return stepped_ ? static_cast<double>(frames_) / framesPerSecond_ : real_.Now();
    }

    // From now on the clock stands at 0 and moves a frame at a time.
    void StartFrames(int framesPerSecond) {
        stepped_ = true;
        frames_ = 0;
        framesPerSecond_ = framesPerSecond;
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
    int framesPerSecond_ = 60;
};

}  // namespace engine
