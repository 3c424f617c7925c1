#pragma once

#include <cstdint>

namespace engine {

// How a tween's progress is shaped over its duration.
enum class Ease : std::uint8_t {
    Linear,      // constant speed
    Smooth,      // slow start and slow arrival (in and out)
    Accelerate,  // slow start, fast arrival (in)
    Decelerate,  // fast start, slow arrival (out)
    Elastic,     // reaches the target early, springs past it and settles (peaks ~13% past)
    Bounce,      // falls onto the target and bounces back off it three times, never past it
};

// The ease curves. Every curve maps 0 to 0 and 1 to 1; only Elastic leaves [0, 1] in between.
class Easing {
public:
    // t is the fraction of the duration that has passed; it is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
