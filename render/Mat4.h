#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace render {

// A 4x4 matrix of floats in column order, as GL takes it: m[column * 4 + row]. Points are
// columns multiplied from the right (M * p).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(engine::Vec3 t);
    static Mat4 Scale(engine::Vec3 s);
    static Mat4 Rotation(engine::Quat q);
    // Translation * Rotation * Scale, the placement of a Transform.
    static Mat4 TRS(engine::Vec3 t, engine::Quat r, engine::Vec3 s);
    // The view of a camera at `eye` whose forward (+Z), up (+Y) and right (+X) axes come from
    // `rotation`: view space keeps the engine's axes, x right, y up, z into the screen.
    static Mat4 View(engine::Vec3 eye, engine::Quat rotation);
    // Perspective for view space with z into the screen; depth maps near..far to -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    // Orthographic box for view space with z into the screen.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    Mat4 operator*(const Mat4& b) const;
    engine::Vec3 TransformPoint(engine::Vec3 p) const;
    engine::Vec3 TransformDirection(engine::Vec3 d) const;
    // x, y, z of (M * (p, 1)) and its w.
    void TransformHomogeneous(engine::Vec3 p, float out[4]) const;
    // General inverse; the identity for a singular matrix.
    Mat4 Inverse() const;
    engine::Vec3 TranslationPart() const { return {m[12], m[13], m[14]}; }

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }
};

}  // namespace render
