#include "engine/physics/SegmentBoxNearest.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTinyDistance = 1e-6f;
constexpr int kSearchSteps = 36;
constexpr float kGolden = 0.618033988f;

// With a zero step, start + step * t is start (or a zero of either sign, whose term is zero as
// well) for every t in [0, 1]: such an axis adds the same term at every t.
struct SegmentAxis {
    float start = 0.0f;
    float step = 0.0f;  // b - a
    float half = 0.0f;
    float constant = 0.0f;  // the term when step is zero

    static float Squared(float v, float half) {
        const float e = v - Mathf::Clamp(v, -half, half);
        return e * e;
    }
    bool Runs() const { return !(step == 0.0f); }
    // The axis's term never falls as t grows: the segment runs away from the box's slab along
    // it, from a start inside the slab or beyond the side it runs away from. Rounding keeps
    // start + step * t, the distance beyond the slab and its square in order, so this holds in
    // floats as it does in reals. False for a NaN anywhere.
    bool NeverFalls() const {
        if (!Runs()) return constant == constant;
        return (step > 0.0f && start >= -half) || (step < 0.0f && start <= half);
    }
};

// The squared distance to the box from the point a + (b - a) * t of a segment in the box's
// frame, as (p - ClampToBox(p)).SqrLength() gives it, bit for bit. `Runs` has a bit for each
// axis along which the segment runs; the other axes' terms are worked out once (a segment
// standing upright beside an upright box runs along one axis only).
template <int Runs>
class SegmentToBox {
  public:
    explicit SegmentToBox(const SegmentAxis (&axes)[3]) : axes_{axes[0], axes[1], axes[2]} {}

    float SqrDistanceAt(float t) const { return (Term<0>(t) + Term<1>(t)) + Term<2>(t); }

  private:
    template <int I>
    float Term(float t) const {
        const SegmentAxis& axis = axes_[I];
        if constexpr ((Runs >> I & 1) != 0)
            return SegmentAxis::Squared(axis.start + axis.step * t, axis.half);
        else
            return axis.constant;
    }

    SegmentAxis axes_[3];
};

// The golden-section search's interval [lo, hi] and its two inner points x1 < x2.
struct GoldenInterval {
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kGolden * (hi - lo);
    float x2 = lo + kGolden * (hi - lo);

    constexpr void KeepLeft() {
        hi = x2;
        x2 = x1;
        x1 = hi - kGolden * (hi - lo);
    }
    constexpr void KeepRight() {
        lo = x1;
        x1 = x2;
        x2 = lo + kGolden * (hi - lo);
    }
};

// Where the search ends when every step keeps the left part. It does so whenever the distance
// never falls as t grows, because its inner points stay in order (x1 <= x2) on this path: the
// search then visits the same points whatever the distances are, and they need not be worked
// out.
struct LeftPath {
    GoldenInterval end;
    bool ordered = true;
};

constexpr LeftPath FollowLeftPath() {
    LeftPath path;
    for (int i = 0; i < kSearchSteps; ++i) {
        path.ordered = path.ordered && path.end.x1 <= path.end.x2;
        path.end.KeepLeft();
    }
    return path;
}

constexpr LeftPath kLeftPath = FollowLeftPath();
static_assert(kLeftPath.ordered, "the left path's inner points stay in order");

template <int Runs>
GoldenInterval Search(const SegmentToBox<Runs>& distance) {
    GoldenInterval g;
    float f1 = distance.SqrDistanceAt(g.x1);
    float f2 = distance.SqrDistanceAt(g.x2);
    for (int i = 0; i < kSearchSteps; ++i) {
        if (f1 <= f2) {
            g.KeepLeft();
            f2 = f1;
            f1 = distance.SqrDistanceAt(g.x1);
        } else {
            g.KeepRight();
            f1 = f2;
            f2 = distance.SqrDistanceAt(g.x2);
        }
    }
    return g;
}

// The middle of the final interval, unless an end of the segment is nearer still.
template <int Runs>
float Nearest(const SegmentAxis (&axes)[3], bool shortcut) {
    const SegmentToBox<Runs> distance(axes);
    const bool leftPath =
        shortcut && axes[0].NeverFalls() && axes[1].NeverFalls() && axes[2].NeverFalls();
    const GoldenInterval g = leftPath ? kLeftPath.end : Search(distance);
    float best = 0.5f * (g.lo + g.hi);
    float bestF = distance.SqrDistanceAt(best);
    for (float end : {0.0f, 1.0f}) {
        float f = distance.SqrDistanceAt(end);
        if (f < bestF) {
            best = end;
            bestF = f;
        }
    }
    return best;
}

float NearestParameter(Vec3 halfExtents, Vec3 a, Vec3 b, bool shortcut) {
    if ((b - a).SqrLength() <= kTinyDistance * kTinyDistance) return 0.0f;
    const Vec3 d = b - a;
    SegmentAxis axes[3] = {
        {a.x, d.x, halfExtents.x}, {a.y, d.y, halfExtents.y}, {a.z, d.z, halfExtents.z}};
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        if (axes[i].Runs())
            runs |= 1 << i;
        else
            axes[i].constant = SegmentAxis::Squared(axes[i].start, axes[i].half);
    }
    using Finder = float (*)(const SegmentAxis(&)[3], bool);
    static constexpr Finder kFinders[8] = {&Nearest<0>, &Nearest<1>, &Nearest<2>, &Nearest<3>,
                                           &Nearest<4>, &Nearest<5>, &Nearest<6>, &Nearest<7>};
    return kFinders[runs](axes, shortcut);
}

}  // namespace

float SegmentBoxNearest::Parameter(Vec3 halfExtents, Vec3 a, Vec3 b) {
    return NearestParameter(halfExtents, a, b, true);
}

float SegmentBoxNearest::SearchedParameter(Vec3 halfExtents, Vec3 a, Vec3 b) {
    return NearestParameter(halfExtents, a, b, false);
}

}  // namespace engine
