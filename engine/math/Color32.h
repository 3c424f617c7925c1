#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A colour held at 8 bits per channel, as text outlines keep it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // Clamp to 0..1, scale by 255 and round to nearest with halves to even.
    static std::uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        float scaled = v * 255.0f;
        float rounded = std::nearbyint(scaled);  // default rounding mode is to-nearest-even
        return static_cast<std::uint8_t>(rounded);
    }

    static Color32 FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
