#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// The point of a segment a-b nearest to a box centred at the origin with the given half
// extents along X, Y and Z (the box's own frame): the parameter t in [0, 1] of a + (b - a) * t.
// The squared distance along the segment is convex, so a golden-section search of a fixed 36
// steps finds it; the contacts of the physics step depend on its exact result, bit for bit.
class SegmentBoxNearest {
  public:
    static float Parameter(Vec3 halfExtents, Vec3 a, Vec3 b);
    // Every step of the search, never taking the shortcut that Parameter takes where the
    // distance never falls along the segment; Parameter answers the same to the last bit.
    static float SearchedParameter(Vec3 halfExtents, Vec3 a, Vec3 b);
};

}  // namespace engine
