/*
 * Value arithmetic on three floats: the binary operators return new vectors, the compound ones
 * change the vector in place, and the length helpers all build on SqrLength.
 */
#pragma once

#include <cmath>

namespace engine {

// Three floats: positions, velocities, scales and directions in world or local space.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact, component by component: 0 equals -0, and a NaN makes a vector unequal even to itself.
    // PhysicsWorld::FinishBodies uses it to write back only positions that changed.
    constexpr bool operator==(const Vec3&) const = default;

    // Needs no square root, so compare it with a squared limit, as FinishBodies does with
    // kRestSpeed * kRestSpeed.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }

    // The unit vector along this one; the zero vector when the length is 1e-5 or less.
    Vec3 Normalized() const {
        float len = Length();
        // Keeps the division below away from zero; a NaN length fails this test and yields NaN
        // components.
        if (len <= 1e-5f) return {};
        return *this / len;
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign: Cross(Right(), Up()) is (0, 0,
    // 1), which is Forward().
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

}  // namespace engine
