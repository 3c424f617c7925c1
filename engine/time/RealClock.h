/*
 * Counts seconds from its own construction on the steady clock, which does not jump when the
 * system time is changed.
 */
#pragma once

#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
