/*
 * Builds and combines the matrices that carry points from model space through view space to clip
 * space. The builders start from the identity that a default Mat4 holds and overwrite only the
 * entries that differ. Products apply the right operand first, so a full chain reads projection *
 * view * placement.
 */
#include "render/Mat4.h"

#include <cmath>

namespace render {

using engine::Quat;
using engine::Vec3;

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// A matrix sends each unit axis to one of its columns, so the rotated axes are the columns.
Mat4 Mat4::Rotation(Quat q) {
    const Vec3 x = q.Rotate(Vec3::Right());
    const Vec3 y = q.Rotate(Vec3::Up());
    const Vec3 z = q.Rotate(Vec3::Forward());
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    return r;
}

// Scaling the columns of the rotation equals multiplying by Scale on the right, without a full
// product. With no rotation, t = (5, 0, 0) and s.x = 2, the point (1, 0, 0) lands at 7: scale
// never touches the translation.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotation(q);
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Inverts the camera's placement by transposing its axes, which holds only while they are
// perpendicular and of unit length. An unrotated eye at z = -10 sees the origin at depth 10.
Mat4 Mat4::View(Vec3 eye, Quat rotation) {
    const Vec3 right = rotation.Rotate(Vec3::Right());
    const Vec3 up = rotation.Rotate(Vec3::Up());
    const Vec3 forward = rotation.Rotate(Vec3::Forward());
    Mat4 v;
    // Rows are the camera axes; the translation moves the eye to the origin.
    v.At(0, 0) = right.x, v.At(0, 1) = right.y, v.At(0, 2) = right.z;
    v.At(1, 0) = up.x, v.At(1, 1) = up.y, v.At(1, 2) = up.z;
    v.At(2, 0) = forward.x, v.At(2, 1) = forward.y, v.At(2, 2) = forward.z;
    v.At(0, 3) = -Vec3::Dot(right, eye);
    v.At(1, 3) = -Vec3::Dot(up, eye);
    v.At(2, 3) = -Vec3::Dot(forward, eye);
    return v;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * Quat::kDegToRad * 0.5f);
    Mat4 p;
    // A zero or negative aspect counts as 1, so a window without height doesn't divide by zero.
    p.m[0] = f / (aspect > 0.0f ? aspect : 1.0f);
    p.m[5] = f;
    // For near 1 and far 3 these are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1. The
    // two planes must differ.
    p.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.At(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    // Puts view depth into w, positive ahead of the camera as z points into the screen; the next
    // line clears the identity's 1.
    p.At(3, 2) = 1.0f;
    p.At(3, 3) = 0.0f;
    return p;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 p;
    p.At(0, 0) = 2.0f / (right - left);
    p.At(1, 1) = 2.0f / (top - bottom);
    p.At(2, 2) = 2.0f / (farZ - nearZ);
    p.At(0, 3) = -(right + left) / (right - left);
    p.At(1, 3) = -(top + bottom) / (top - bottom);
    p.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return p;
}

// The sums go into a separate matrix, so an operand may also be the target of the assignment.
Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * b.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

// Ignores the bottom row and never divides by w, so it suits placements and views; projected
// points need TransformHomogeneous.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation and keeps any scale, so a unit direction may come back with another
// length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

// Leaves the divide to the caller. After Perspective, w is zero or negative for points level with
// or behind the eye, so test it first.
void Mat4::TransformHomogeneous(Vec3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row)
        out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
}

// Divides the adjugate by the determinant. The cofactors are stored already transposed, so the
// final loop can scale them entry by entry.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column of the matrix, reusing the first row of cofactors.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit applies to the determinant, which shrinks with the cube of a uniform scale: 1e-7
    // gives about 1e-21 and returns the identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    det = 1.0f / det;
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

}  // namespace render
