#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace render {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). UI elements nest their scale and
// rotation about their pivots through it.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(engine::Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotation(float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // This map after `o` (o is applied first).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    engine::Vec2 Apply(engine::Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
};

}  // namespace render
