#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

constexpr Ease kAllEases[] = {Ease::Linear,     Ease::Smooth,  Ease::Accelerate,
                              Ease::Decelerate, Ease::Elastic, Ease::Bounce};

// Samples a curve finely and reports its lowest and highest value.
struct Range {
    float low = 1e9f;
    float high = -1e9f;
};
Range Sample(Ease e) {
    Range r;
    for (int i = 0; i <= 10000; ++i) {
        float v = Easing::Evaluate(e, i / 10000.0f);
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    }
    return r;
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyOnTarget) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Outside [0, 1] the progress is clamped.
        EXPECT_NEAR(Easing::Evaluate(e, -0.5f), 0.0f, 1e-6f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(EasingTest, InOutCurvesHaveTheirShape) {
    // Accelerate lags behind constant speed, decelerate runs ahead, smooth crosses the middle.
    EXPECT_LT(Easing::Evaluate(Ease::Accelerate, 0.5f), 0.5f);
    EXPECT_GT(Easing::Evaluate(Ease::Decelerate, 0.5f), 0.5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Smooth, 0.5f), 0.5f, 1e-6f);
    EXPECT_LT(Easing::Evaluate(Ease::Smooth, 0.2f), 0.2f);
    EXPECT_GT(Easing::Evaluate(Ease::Smooth, 0.8f), 0.8f);
    for (Ease e : {Ease::Linear, Ease::Smooth, Ease::Accelerate, Ease::Decelerate}) {
        SCOPED_TRACE(static_cast<int>(e));
        float before = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = Easing::Evaluate(e, i / 100.0f);
            EXPECT_GE(v, before);
            before = v;
        }
    }
}

TEST(EasingTest, ElasticOvershootsTheTargetThenSettles) {
    Range r = Sample(Ease::Elastic);
    EXPECT_GE(r.low, 0.0f);
    EXPECT_GT(r.high, 1.1f);  // a visible spring past the target
    EXPECT_LT(r.high, 1.2f);
    // Settled near the target well before the end.
    EXPECT_NEAR(Easing::Evaluate(Ease::Elastic, 0.8f), 1.0f, 0.01f);
}

TEST(EasingTest, BounceStaysWithinRangeAndTouchesTheTargetBetweenBounces) {
    Range r = Sample(Ease::Bounce);
    EXPECT_GE(r.low, 0.0f);
    EXPECT_LE(r.high, 1.0f);
    // It lands, leaves the target again and comes back: count the returns to the target.
    int landings = 0;
    bool atTarget = false;
    for (int i = 0; i <= 10000; ++i) {
        bool now = Easing::Evaluate(Ease::Bounce, i / 10000.0f) > 0.9995f;
        if (now && !atTarget) ++landings;
        atTarget = now;
    }
    EXPECT_EQ(landings, 4);  // the fall and three bounces
}

}  // namespace
