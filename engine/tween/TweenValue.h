/*
 * Maps each supported value type to a kind tag and to a flat float layout. Pack and Unpack must
 * use the same component order, because a tween packs its start and target, blends the floats and
 * unpacks the result for the setter.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// The value types a tween can move. A tween keeps its start and target as up to four floats.
enum class TweenValueKind : std::uint8_t { Float, Vec2, Vec3, Quat, Color };

// Left undefined so that a type without a specialisation fails the TweenValue concept. A new type
// needs a kind, a specialisation and cases in TweenSystem's CaptureStart and Apply.
template <typename V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<Vec2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec2;
    static void Pack(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Unpack(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vec3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec3;
    static void Pack(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};

// Components are stored as x, y, z, w, but blended as a rotation, not float by float.
template <>
struct TweenValueTraits<Quat> {
    static constexpr TweenValueKind kKind = TweenValueKind::Quat;
    static void Pack(Quat v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
    }
    static Quat Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static void Pack(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Tests for kKind alone; a missing Pack or Unpack shows up later, where it is used.
template <typename V>
concept TweenValue = requires {
    TweenValueTraits<V>::kKind;
};

}  // namespace engine
