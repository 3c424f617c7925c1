/*
 * Checks colour gradients made from timed keys: how they evaluate, how they treat unusual key sets
 * and how they are read from JSON. Most evaluation cases use the red, yellow and green gradient
 * built by TimeLeft, in blend or fixed mode. The last test goes through FieldCodec and also checks
 * that a refused read reports the fault and leaves the gradient unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gfx/Gradient.h"
#include "engine/reflect/ReadContext.h"

namespace {

using engine::Color;
using engine::Gradient;

// ReadContext resolves object ids, and none of the gradient JSON here holds one, so finding
// nothing is enough.
struct NoIds : engine::ReadContext {
    engine::Object* Resolve(std::string_view) override { return nullptr; }
};

void ExpectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

// Red while plenty of time is left fades through yellow to green (keys given out of order).
Gradient TimeLeft(Gradient::Mode mode = Gradient::Mode::Blend) {
    // In time order the keys are red at 0.2, yellow at 0.6 and green at 1.0, so the expected
    // colours depend on the gradient sorting them.
    return Gradient({{1.0f, {0, 1, 0, 1}}, {0.2f, {1, 0, 0, 1}}, {0.6f, {1, 1, 0, 1}}}, mode);
}

TEST(GradientTest, EvaluatesBetweenKeysAndHoldsTheEnds) {
    struct Case {
        float t;
        Color expected;
        const char* what;
    };
    // At 0.7 the blend is (0.7 - 0.6) / (1.0 - 0.6) = 0.25 of the way from yellow to green, so red
    // drops from 1 to 0.75.
    const Gradient g = TimeLeft();
    for (const Case& c : {
             Case{0.0f, {1, 0, 0, 1}, "before the first key"},
             Case{0.2f, {1, 0, 0, 1}, "on the first key"},
             Case{0.4f, {1, 0.5f, 0, 1}, "halfway red to yellow"},
             Case{0.6f, {1, 1, 0, 1}, "on a middle key"},
             Case{0.7f, {0.75f, 1, 0, 1}, "a quarter yellow to green"},
             Case{1.0f, {0, 1, 0, 1}, "on the last key"},
             Case{-3.0f, {1, 0, 0, 1}, "below 0 clamps"},
             Case{7.0f, {0, 1, 0, 1}, "above 1 clamps"},
             Case{std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}, "NaN reads as 0"},
         })
        ExpectNear(g.Evaluate(c.t), c.expected, c.what);
}

TEST(GradientTest, FixedModeHoldsEachKeyUntilTheNext) {
    const Gradient g = TimeLeft(Gradient::Mode::Fixed);
    ExpectNear(g.Evaluate(0.59f), {1, 0, 0, 1}, "before the yellow key");
    ExpectNear(g.Evaluate(0.6f), {1, 1, 0, 1}, "on the yellow key");
    ExpectNear(g.Evaluate(0.99f), {1, 1, 0, 1}, "before the green key");
}

TEST(GradientTest, DegenerateGradients) {
    ExpectNear(Gradient().Evaluate(0.3f), Color::White(), "no keys");
    ExpectNear(Gradient({{0.5f, {0, 0, 1, 0.5f}}}).Evaluate(0.9f), {0, 0, 1, 0.5f}, "one key");
    // Two keys at one time: a hard step there.
    const Gradient step(
        {{0.0f, {0, 0, 0, 1}}, {0.5f, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}, {1.0f, {0, 0, 1, 1}}});
    ExpectNear(step.Evaluate(0.75f), {0, 0, 1, 1}, "after the step");
}

TEST(GradientTest, ReadsFromContentAndNamesTheBadKey) {
    NoIds ids;
    std::string error;
    Gradient g;
    ASSERT_TRUE(engine::FieldCodec<Gradient>::Read(
        g,
        engine::Json::parse(
            R"({"mode": "fixed", "keys": [{"time": 0.5, "color": [0, 1, 0]}, {"time": 0, "color": [1, 0, 0, 1]}]})"),
        ids, error))
        << error;
    EXPECT_EQ(g.GetMode(), Gradient::Mode::Fixed);
    ASSERT_EQ(g.Keys().size(), 2u);
    EXPECT_EQ(g.Keys()[0].time, 0.0f);  // sorted

    // The gradient is still in fixed mode from the read above, so the halfway grey below also
    // shows that the bare list form sets blending again.
    ASSERT_TRUE(engine::FieldCodec<Gradient>::Read(
        g,
        engine::Json::parse(
            R"([{"time": 0, "color": [0, 0, 0]}, {"time": 1, "color": [1, 1, 1]}])"),
        ids, error));
    ExpectNear(g.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1}, "list form blends");

    struct Bad {
        const char* json;
        const char* mentions;
    };
    // Keys are counted from 0 in messages, so the out-of-range time 1.5 on the second key is
    // reported as "key 1".
    for (const Bad& b :
         {Bad{R"([{"time": 0, "color": [1, 0, 0]}, {"time": 1.5, "color": [0, 1, 0]}])", "key 1"},
          Bad{R"([{"time": 0}])", "key 0"}, Bad{R"({"mode": "smooth", "keys": []})", "mode"},
          Bad{R"({"keys": 3})", "list"}}) {
        error.clear();
        // Reading into a copy keeps g as the reference for the comparison below.
        Gradient untouched = g;
        EXPECT_FALSE(
            engine::FieldCodec<Gradient>::Read(untouched, engine::Json::parse(b.json), ids, error))
            << b.json;
        EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
        EXPECT_EQ(untouched.Keys(), g.Keys()) << b.json;
    }
}

}  // namespace
