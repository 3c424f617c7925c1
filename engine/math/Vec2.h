#pragma once

#include <cmath>

namespace engine {

// Two floats: anchored UI positions, sizes and joystick values.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }

    // Shortens the vector to at most maxLength, keeping its direction.
    Vec2 ClampedTo(float maxLength) const {
        float len = Length();
        if (len <= maxLength || len <= 0.0f) return *this;
        return *this * (maxLength / len);
    }

    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
