#pragma once

namespace engine {

// Where real time comes from: the wall clock for players, a manual clock for tests and the
// simulator, so a run is the same frame for frame.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since the clock started.
    virtual double Now() const = 0;
};

}  // namespace engine
