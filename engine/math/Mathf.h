#pragma once

#include <algorithm>

namespace engine {

// Small float helpers shared by tweens, physics and the game.
struct Mathf {
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }

    // The engine's own transcendental functions, for everything that reaches the game's state:
    // platform libraries differ in their last bits, and a game played in lockstep by a native
    // and a WebAssembly client must compute the same floats on both. Each works in double
    // precision with plain arithmetic (reduction and a short series) and rounds once to float,
    // which almost always gives the correctly rounded result. Angles are in radians.
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Atan2(float y, float x);
    static float Acos(float v);  // NaN outside [-1, 1]
    static float Exp(float v);
};

}  // namespace engine
