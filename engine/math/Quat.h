/*
 * Builds rotations from an axis and angle, Euler angles or a viewing direction, then combines,
 * applies and blends them. Degrees become radians on entry because Mathf works in radians. Inverse
 * and Rotate rely on unit length without checking it, and products are not normalized again, so
 * rounding can build up over long chains.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion for rotations. Forward is +Z, up is +Y, angles are in degrees.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about Y gives y and w both about 0.7071.
        float half = degrees * 0.5f * kDegToRad;
        float s = Mathf::Sin(half);
        return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
    }

    // Rotation about Z, then X, then Y (degrees), the usual order for a scene transform.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so the Z turn comes before X, and X before Y.
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }

    // The rotation whose forward axis points along `forward` with the given up.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up()) {
        Vec3 f = forward.Normalized();
        if (f.SqrLength() == 0.0f) return Identity();
        Vec3 r = Vec3::Cross(up, f).Normalized();
        // With the default up, a forward straight up or down makes the cross product vanish; world
        // right is still perpendicular to it.
        if (r.SqrLength() == 0.0f) r = Vec3::Right();
        Vec3 u = Vec3::Cross(f, r);
        // Rotation matrix columns are r, u, f.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quat q;
        // Each branch divides by four times the component it takes from the diagonal, picked so
        // that the divisor stays well away from 0. Facing -Z with up +Y gives trace -1 and m11 =
        // 1, so y = 1 and the rest are 0.
        if (trace > 0.0f) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    Quat Normalized() const {
        float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len <= 0.0f) return Identity();
        return {x / len, y / len, z / len, w / len};
    }

    // Negating the vector part is the inverse only at unit length, as nothing is divided by the
    // squared length.
    Quat Inverse() const { return {-x, -y, -z, w}; }

    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }

    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        // Equals q * v * inverse(q) for a unit q. For 90 degrees about Y, +Z gives t = (1.414, 0,
        // 0) and the sum is +X.
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }

    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        float d = Dot(a, b);
        // q and -q are the same rotation, so b may be negated to bring the two within a quarter
        // turn on the sphere.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal inputs bring sin(theta) close to 0, and a dot rounded above 1 would make
        // Acos return NaN, so these take a normalized linear blend.
        if (d > 0.9995f) {
            Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                   a.w + (b.w - a.w) * t};
            return q.Normalized();
        }
        float theta = Mathf::Acos(d);
        float s = Mathf::Sin(theta);
        float wa = Mathf::Sin((1.0f - t) * theta) / s;
        float wb = Mathf::Sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }

    // Angle about Z in degrees, for flat UI rotations.
    float ZDegrees() const { return 2.0f * Mathf::Atan2(z, w) * kRadToDeg; }

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    static constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
};

}  // namespace engine
