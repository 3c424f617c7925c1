#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float Cube(float v) { return v * v * v; }

// A damped spring released at the target: 1 - e^(-5t) cos(3 pi t) (1 - t). The (1 - t) factor
// makes it land exactly on 1 at the end; the first swing peaks about 13% past the target.
float Spring(float t) {
    return 1.0f - Mathf::Exp(-5.0f * t) * Mathf::Cos(3.0f * kPi * t) * (1.0f - t);
}

// A ball dropped onto the target: a fall, then three bounces of a quarter of the height before.
// With restitution 1/4 each bounce lasts half the time of the one before, so the fall takes
// 1 / (1 + 1 + 1/2 + 1/4) of the duration.
float Drop(float t) {
    constexpr float kFall = 1.0f / 2.75f;
    if (t < kFall) {
        float u = t / kFall;
        return u * u;
    }
    float start = kFall;
    float height = 0.25f;
    float halfWidth = kFall * 0.5f;  // sqrt(height) * kFall
    for (int bounce = 0; bounce < 3; ++bounce) {
        float end = start + 2.0f * halfWidth;
        if (t < end || bounce == 2) {
            float u = (t - (start + halfWidth)) / halfWidth;
            return 1.0f - height * (1.0f - u * u);
        }
        start = end;
        height *= 0.25f;
        halfWidth *= 0.5f;
    }
    return 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    if (t >= 1.0f) return 1.0f;  // every curve lands exactly on the target
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Smooth:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
        case Ease::Accelerate:
            return Cube(t);
        case Ease::Decelerate:
            return 1.0f - Cube(1.0f - t);
        case Ease::Elastic:
            return Spring(t);
        case Ease::Bounce:
            return Drop(t);
    }
    return t;
}

}  // namespace engine
