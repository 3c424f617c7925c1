/*
 * Compares the engine's float maths with the double-precision standard library and pins its
 * results at special inputs. The sweep test runs a table of function pairs over many floats and
 * accepts no difference at all. The other two tests list inputs by hand that the sweep leaves out:
 * negative zero, infinities, NaN and arguments outside a function's domain.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

// Every float of [lo, hi] with a stride over the bit patterns, so each binade is visited.
std::vector<float> Sweep(float lo, float hi, int count) {
    std::vector<float> values;
    // Positive floats sort in the same order as their bit patterns read as unsigned integers, so
    // counting from 0 to top walks the magnitudes from zero to the larger end of the range.
    const std::uint32_t top = std::bit_cast<std::uint32_t>(std::max(std::fabs(lo), std::fabs(hi)));
    // For a range of -1 to 1, top is 1065353216, and a count of 200000 gives a stride of 5326. The
    // lower limit of 1 keeps the loop moving when top is smaller than count. The end of the range
    // is visited only if the stride divides top evenly.
    const std::uint32_t stride =
        std::max<std::uint32_t>(1, top / static_cast<std::uint32_t>(count));
    for (std::uint32_t bits = 0; bits <= top; bits += stride) {
        const float v = std::bit_cast<float>(bits);
        if (v >= lo && v <= hi) values.push_back(v);
        // Zero goes in once, as +0. The two range checks are separate because a range may be
        // lopsided: for exp, magnitudes between 88 and 103 are kept only as negatives.
        if (-v >= lo && -v <= hi && v != 0.0f) values.push_back(-v);
    }
    return values;
}

struct SweepCase {
    std::string name;
    std::function<float(float)> engine;
    std::function<double(double)> reference;  // the double-precision library, rounded once
    float lo;
    float hi;
};

// The engine's functions round their double result once: they must agree with the
// double-precision library rounded to float, so they are as good as correctly rounded, and
// their result does not depend on the platform's float library.
TEST(MathfTest, AgreesWithTheDoubleLibraryRoundedToFloat) {
    // The limits keep the results finite: tan stops at 1.5, short of its pole near 1.5708, and exp
    // at 88, where the result still fits a float.
    const std::vector<SweepCase> cases = {
        {"sin", Mathf::Sin, [](double x) { return std::sin(x); }, -200.0f, 200.0f},
        {"cos", Mathf::Cos, [](double x) { return std::cos(x); }, -200.0f, 200.0f},
        {"tan", Mathf::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"exp", Mathf::Exp, [](double x) { return std::exp(x); }, -103.0f, 88.0f},
        {"acos", Mathf::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"atan2 (y, 1)", [](float y) { return Mathf::Atan2(y, 1.0f); },
         [](double y) { return std::atan2(y, 1.0); }, -1e6f, 1e6f},
        {"atan2 (1, x)", [](float x) { return Mathf::Atan2(1.0f, x); },
         [](double x) { return std::atan2(1.0, x); }, -1e6f, 1e6f},
    };
    for (const SweepCase& c : cases) {
        int wrong = 0;
        for (float v : Sweep(c.lo, c.hi, 200000)) {
            const float expected = static_cast<float>(c.reference(v));
            const float got = c.engine(v);
            // An error in the last bit already counts. Only the first three are printed, but the
            // count goes on for the check after the loop.
            if (got != expected && ++wrong <= 3)
                ADD_FAILURE() << c.name << "(" << v << ") = " << got << ", expected " << expected;
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(MathfTest, AtanTwoKeepsTheQuadrantAndTheSignedZeros) {
    const float pi = static_cast<float>(M_PI);
    struct Case {
        float y, x, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},        {-0.0f, 1.0f, -0.0f},        {0.0f, -1.0f, pi},
        {-0.0f, -1.0f, -pi},       {0.0f, 0.0f, 0.0f},          {0.0f, -0.0f, pi},
        {1.0f, 0.0f, pi / 2},      {-1.0f, 0.0f, -pi / 2},      {1.0f, 1.0f, pi / 4},
        {1.0f, -1.0f, 3 * pi / 4}, {-1.0f, -1.0f, -3 * pi / 4}, {-1.0f, 1.0f, -pi / 4},
    };
    for (const Case& c : cases) {
        const float got = Mathf::Atan2(c.y, c.x);
        EXPECT_EQ(got, c.expected) << "atan2(" << c.y << ", " << c.x << ")";
        // -0.0f and 0.0f compare equal, so the check above cannot tell them apart and the sign bit
        // is compared as well.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected))
            << "atan2(" << c.y << ", " << c.x << ")";
    }
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Mathf::Atan2(inf, inf), pi / 4);
    EXPECT_EQ(Mathf::Atan2(1.0f, -inf), pi);
    EXPECT_TRUE(std::isnan(Mathf::Atan2(std::nanf(""), 1.0f)));
}

TEST(MathfTest, EdgesOfTheDomain) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f)));
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Exp(0.0f), 1.0f);
    // e^100 is about 2.7e43, beyond the largest float of about 3.4e38, so the result is infinity.
    // e^-200 is below the smallest float and becomes zero.
    EXPECT_EQ(Mathf::Exp(100.0f), inf);
    EXPECT_EQ(Mathf::Exp(-200.0f), 0.0f);
    EXPECT_EQ(Mathf::Exp(-inf), 0.0f);
    EXPECT_EQ(Mathf::Acos(1.0f), 0.0f);
    // An argument just outside the domain, such as 1.0001, gives NaN and is not pulled back to 1.
    for (float bad : {1.0001f, -1.5f, inf, std::nanf("")})
        EXPECT_TRUE(std::isnan(Mathf::Acos(bad))) << bad;
    for (float bad : {inf, -inf, std::nanf("")}) {
        EXPECT_TRUE(std::isnan(Mathf::Sin(bad))) << bad;
        EXPECT_TRUE(std::isnan(Mathf::Cos(bad))) << bad;
    }
    // Far beyond a game's angles the result is still a sine, only less precise.
    EXPECT_NEAR(Mathf::Sin(1e6f), std::sin(1e6), 1e-6);
}

}  // namespace
