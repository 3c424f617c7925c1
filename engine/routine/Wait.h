#pragma once

namespace engine {

// A reusable wait of a number of seconds of scaled game time. Made once and awaited any number
// of times from frame-stepped routines: `co_await _oneSecondWait;`. While the time scale is 0
// the wait stands still and keeps its remainder.
class Wait {
public:
    Wait() = default;
    explicit Wait(float seconds) : seconds_(seconds) {}
    float Seconds() const { return seconds_; }

private:
    float seconds_ = 0.0f;
};

// Resume at the next frame, after the per-frame steps.
struct NextFrame {};

// Resume right after the next physics step.
struct NextPhysicsStep {};

}  // namespace engine
