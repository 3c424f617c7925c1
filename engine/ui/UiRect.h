#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle in UI units: x and y are its lower-left corner (y grows upwards).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const UiRect&) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The point at a normalised position inside the rectangle ((0, 0) lower left, (1, 1) upper
    // right).
    constexpr Vec2 PointAt(Vec2 normalised) const {
        return {x + width * normalised.x, y + height * normalised.y};
    }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
};

}  // namespace engine
