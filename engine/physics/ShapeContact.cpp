/*
 * Finds whether two shapes overlap, and the direction and distance that part them. A shape that is
 * not a box is handled as a core segment with a radius around it, so three tests cover the pairs:
 * round against round, round against box, and box against box. Between picks the test and swaps
 * the arguments when only the first shape is a box. The tests write to out as they go, so its
 * contents count only when the result is true.
 */
#include "engine/physics/ShapeContact.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/SegmentBoxNearest.h"

namespace engine {

namespace {

constexpr float kTinyDistance = 1e-6f;

// The parameters s, t in [0, 1] of the closest points p1 + s*d1 and p2 + t*d2 of two segments.
void ClosestSegmentParameters(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Vec3::Dot(d1, d1);
    const float e = Vec3::Dot(d2, d2);
    const float f = Vec3::Dot(d2, r);
    // a and e are squared lengths, so a segment up to 0.001 long counts as a point. These cases
    // come first because the formulas below divide by a and e.
    if (a <= kTinyDistance && e <= kTinyDistance) {
        s = t = 0.0f;
        return;
    }
    if (a <= kTinyDistance) {
        s = 0.0f;
        t = Mathf::Clamp01(f / e);
        return;
    }
    const float c = Vec3::Dot(d1, r);
    if (e <= kTinyDistance) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
        return;
    }
    const float b = Vec3::Dot(d1, d2);
    const float denom = a * e - b * b;
    // denom is zero for parallel segments, where no single s is the closest, so s starts at 0 and
    // t is fitted to it.
    s = denom > 0.0f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
    // t follows from the clamped s. If it falls outside [0, 1] it is moved to the nearer end and s
    // is worked out again for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s clamps from 1.5
    // to 1, t is -2 / 4 = -0.5 and becomes 0, and s is again 1.
    t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
    }
}

// Any unit vector across the segment direction, for shapes whose cores coincide.
Vec3 FallbackNormal(Vec3 along) {
    Vec3 dir = along.Normalized();
    Vec3 n = Vec3::Right() - dir * Vec3::Dot(Vec3::Right(), dir);
    // A segment nearly parallel to Right leaves almost nothing of it to normalise. Forward cannot
    // be parallel to the same segment, so it takes over.
    if (n.SqrLength() < 1e-6f) n = Vec3::Forward() - dir * Vec3::Dot(Vec3::Forward(), dir);
    return n.Normalized();
}

bool RoundVsRound(const ColliderShape& first, const ColliderShape& second, ShapeContact& out) {
    float s = 0.0f;
    float t = 0.0f;
    ClosestSegmentParameters(first.a, first.b, second.a, second.b, s, t);
    const Vec3 p1 = first.a + (first.b - first.a) * s;
    const Vec3 p2 = second.a + (second.b - second.a) * t;
    const Vec3 delta = p1 - p2;
    const float reach = first.radius + second.radius;
    const float distSq = delta.SqrLength();
    if (distSq >= reach * reach) return false;
    const float dist = std::sqrt(distSq);
    // Dividing by a distance near zero would give no usable direction, so coinciding cores take a
    // normal across the first segment.
    out.normal = dist > kTinyDistance ? delta / dist : FallbackNormal(first.b - first.a);
    out.depth = reach - dist;
    return out.depth > 0.0f;
}

// A point in the box's own frame (coordinates along its axes, from its centre).
Vec3 ToBoxFrame(const ColliderShape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {Vec3::Dot(d, box.axis[0]), Vec3::Dot(d, box.axis[1]), Vec3::Dot(d, box.axis[2])};
}

Vec3 ClampToBox(const ColliderShape& box, Vec3 local) {
    const Vec3 h = box.halfExtents;
    return {Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
            Mathf::Clamp(local.z, -h.z, h.z)};
}

// The core segment reaches into the box: push out along the box axis that needs the least.
bool DeepRoundVsBox(const ColliderShape& round, const ColliderShape& box, ShapeContact& out) {
    const Vec3 halfSegment = (round.b - round.a) * 0.5f;
    const Vec3 d = (round.a + round.b) * 0.5f - box.center;
    float best = 0.0f;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        const float along = Vec3::Dot(d, box.axis[i]);
        const float reach =
            box.HalfExtent(i) + round.radius + std::fabs(Vec3::Dot(halfSegment, box.axis[i]));
        // The overlap along this axis; one axis without overlap proves the shapes apart. A sphere
        // of radius 0.5 centred 0.8 along an axis of half extent 1 has reach 1.5 and depth 0.7.
        const float depth = reach - std::fabs(along);
        if (depth <= 0.0f) return false;
        if (!found || depth < best) {
            found = true;
            best = depth;
            out.normal = along >= 0.0f ? box.axis[i] : -box.axis[i];
        }
    }
    out.depth = best;
    return true;
}

bool RoundVsBox(const ColliderShape& round, const ColliderShape& box, ShapeContact& out) {
    const Vec3 a = ToBoxFrame(box, round.a);
    const Vec3 b = ToBoxFrame(box, round.b);
    const Vec3 p = Vec3::Lerp(a, b, SegmentBoxNearest::Parameter(box.halfExtents, a, b));
    const Vec3 q = ClampToBox(box, p);
    const Vec3 delta = p - q;
    const float distSq = delta.SqrLength();
    if (distSq >= round.radius * round.radius) return false;
    const float dist = std::sqrt(distSq);
    // The core touches or enters the box, so p and q coincide and delta has no direction to offer.
    if (dist <= kTinyDistance) return DeepRoundVsBox(round, box, out);
    const Vec3 local = delta / dist;
    out.normal = box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
    out.depth = round.radius - dist;
    return out.depth > 0.0f;
}

// Half the length of the box's shadow on a unit axis. A box with half extents of 1, seen along the
// diagonal between two of its axes, gives 0.707 + 0.707 = 1.414.
float ProjectedRadius(const ColliderShape& box, Vec3 axis) {
    return box.halfExtents.x * std::fabs(Vec3::Dot(box.axis[0], axis)) +
           box.halfExtents.y * std::fabs(Vec3::Dot(box.axis[1], axis)) +
           box.halfExtents.z * std::fabs(Vec3::Dot(box.axis[2], axis));
}

// Separating axes: the faces of both boxes, then the edge crosses. Edge axes must beat a face
// by a little to win, so boxes lying flat get a face normal.
bool BoxVsBox(const ColliderShape& first, const ColliderShape& second, ShapeContact& out) {
    const Vec3 d = first.center - second.center;
    bool found = false;
    float best = 0.0f;
    auto tryAxis = [&](Vec3 axis, float bias) {
        const float lenSq = axis.SqrLength();
        // Parallel edges have a cross product near zero, which gives no axis to test. True here
        // means only that nothing was found to separate the boxes.
        if (lenSq < 1e-8f) return true;
        axis = axis / std::sqrt(lenSq);
        const float along = Vec3::Dot(d, axis);
        const float depth =
            ProjectedRadius(first, axis) + ProjectedRadius(second, axis) - std::fabs(along);
        if (depth <= 0.0f) return false;
        // Depths of 0.1 on a face and 0.0995 on an edge keep the face, since 0.0995 * 1.01 is
        // above 0.1; an edge depth of 0.098 wins. The unbiased depth is what gets stored.
        if (!found || depth * bias < best) {
            found = true;
            best = depth;
            out.normal = along >= 0.0f ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!tryAxis(first.axis[i], 1.0f) || !tryAxis(second.axis[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!tryAxis(Vec3::Cross(first.axis[i], second.axis[j]), 1.01f)) return false;
    out.depth = best;
    return found;
}

}  // namespace

bool ShapeContact::Between(const ColliderShape& first, const ColliderShape& second,
                           ShapeContact& out) {
    if (first.IsBox() && second.IsBox()) return BoxVsBox(first, second, out);
    if (!first.IsBox() && !second.IsBox()) return RoundVsRound(first, second, out);
    if (second.IsBox()) return RoundVsBox(first, second, out);
    if (!RoundVsBox(second, first, out)) return false;
    // RoundVsBox gives a normal from the box towards the round shape. Here the box is first, so
    // the normal is turned to point from second to first.
    out.normal = -out.normal;
    return true;
}

}  // namespace engine
