/*
 * Checks that SegmentBoxNearest::Parameter gives the very same float as
 * SegmentBoxNearest::SearchedParameter for the same box and segment. Both tests go through one
 * helper, which calls the two functions and compares their bits; one test feeds it a table of
 * named poses, the other a seeded random sweep. The box is passed as half extents with no
 * position, so the segment ends are given relative to the box.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "engine/physics/SegmentBoxNearest.h"

namespace {

using engine::SegmentBoxNearest;
using engine::Vec3;

struct SegmentCase {
    const char* name;
    Vec3 half;
    Vec3 a;
    Vec3 b;
};

// Bits are stricter than ==: 0.0f and -0.0f compare equal as floats but differ here, and a NaN
// matches a NaN of the same pattern, which == would reject.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void ExpectSameAsTheSearch(Vec3 half, Vec3 a, Vec3 b) {
    const float searched = SegmentBoxNearest::SearchedParameter(half, a, b);
    const float found = SegmentBoxNearest::Parameter(half, a, b);
    EXPECT_EQ(Bits(found), Bits(searched))
        << "found " << found << ", the search " << searched << " for the segment (" << a.x << ", "
        << a.y << ", " << a.z << ")-(" << b.x << ", " << b.y << ", " << b.z << ") and the box of "
        << half.x << " x " << half.y << " x " << half.z;
}

// Chefs standing upright beside counters, walls and on the floor, tilted segments, and
// segments whose distance falls along them (where every step of the search must run).
TEST(SegmentBoxNearestTest, AnswersTheFullSearchToTheLastBit) {
    const SegmentCase cases[] = {
        {"upright beside a counter, within its height",
         {0.5f, 0.5f, 0.5f},
         {0.9f, -0.3f, 0},
         {0.9f, 0.4f, 0}},
        {"upright, reaching above the counter",
         {0.5f, 0.5f, 0.5f},
         {0.9f, 0.1f, 0.2f},
         {0.9f, 1.1f, 0.2f}},
        {"upright, standing on the floor", {20, 0.5f, 20}, {1, 0.9f, 3}, {1, 1.9f, 3}},
        {"upright, sunk into the floor", {20, 0.5f, 20}, {1, 0.45f, 3}, {1, 1.45f, 3}},
        {"upright, ends swapped (runs down)", {0.5f, 0.5f, 0.5f}, {0.9f, 1.1f, 0}, {0.9f, 0.1f, 0}},
        {"upright, rising from below the box",
         {0.5f, 0.5f, 0.5f},
         {0.8f, -1.2f, 0},
         {0.8f, 0.2f, 0}},
        {"upright, wholly below the box",
         {0.5f, 0.5f, 0.5f},
         {0.2f, -2.5f, 0.1f},
         {0.2f, -1.5f, 0.1f}},
        {"upright, over the box's middle", {0.5f, 0.5f, 0.5f}, {0, 0.7f, 0}, {0, 1.7f, 0}},
        {"tilted across a corner", {0.5f, 0.5f, 0.5f}, {0.4f, 0.2f, 0.9f}, {1.2f, 1.1f, 0.3f}},
        {"lying along X, through the box", {0.5f, 0.5f, 0.5f}, {-2, 0.1f, 0.2f}, {2, 0.1f, 0.2f}},
        {"lying along Z, beside it", {0.5f, 0.5f, 0.5f}, {0.7f, 0, -1}, {0.7f, 0, 1}},
        {"diagonal, distance first falling", {0.5f, 0.5f, 0.5f}, {-2, -2, -2}, {2, 2.5f, 1.5f}},
        {"tilted against a thin wall", {0.05f, 1, 4}, {0.3f, -0.5f, 1}, {0.4f, 0.5f, 1.2f}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsTheSearch(c.half, c.a, c.b);
    }
}

// A sweep of segments about a box, upright ones most of all (as chefs stand), from a fixed
// seed: every case the search answers, the shortcut answers alike.
TEST(SegmentBoxNearestTest, AnswersTheSearchOverASweepOfSegments) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    for (int i = 0; i < 4000; ++i) {
        // Braced lists are evaluated left to right, so the draws keep a fixed order: half, a, then
        // b. Adding or moving a draw changes every later case.
        const Vec3 half{size(random), size(random), size(random)};
        const Vec3 a{place(random), place(random), place(random)};
        Vec3 b{place(random), place(random), place(random)};
        // Every 14th case passes both tests and ends up lying, because the second assignment wins.
        // The 4000 cases thus split into 1714 upright, 572 lying along X and 1714 in a free
        // direction.
        if (i % 2 == 0) b = {a.x, a.y + place(random), a.z};  // upright
        if (i % 7 == 0) b = {a.x + place(random), a.y, a.z};  // lying
        ExpectSameAsTheSearch(half, a, b);
        // Stops at the first mismatch; EXPECT_EQ alone would let the loop go on and could print
        // thousands of messages.
        if (HasFailure()) return;
    }
}

}  // namespace
