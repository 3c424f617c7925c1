/*
 * Steps small physics scenes and checks where contacts leave the bodies: sliding along a wall,
 * stopped by a counter, resting, stacked, pushing one another or slowed by friction. A test builds
 * its scene with the fixture's helpers, sets velocities directly or through a Walker, runs some
 * steps, then reads back positions and velocities. Checks inside or across the step loops catch a
 * body that is wrong only for a moment. Tolerances absorb small contact errors, while the checks
 * for jitter compare exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/PhysicsFixture.h"

namespace {

using engine::Quat;
using engine::Rigidbody;
using engine::Vec3;
using testsupport::PhysicsFixture;
using testsupport::Round;
using testsupport::Walker;

struct SlideCase {
    Round shape;
    float wallYaw;  // degrees about Y
};

class SlideTest : public PhysicsFixture, public ::testing::WithParamInterface<SlideCase> {};

// A chef walked diagonally into a wall ends up moving along it at the speed of the part of its
// velocity that runs along the wall, and never inside it.
TEST_P(SlideTest, KeepsTheSpeedAlongTheWallAndStaysOutside) {
    const SlideCase c = GetParam();
    const float radius = 0.4f;
    const Quat yaw = Quat::AngleAxis(c.wallYaw, Vec3::Up());
    const Vec3 wallNormal = yaw.Rotate({0, 0, -1});  // the face the chef walks into
    const Vec3 along = yaw.Rotate({1, 0, 0});
    Floor();
    // The centre is turned by the same yaw as the box, so the near face stays square to the
    // direction from the origin, at 2 - 0.5 = 1.5, for every yaw.
    StaticBox("wall", yaw.Rotate({0, 1, 2}), {40, 2, 1}, c.wallYaw);  // near face 1.5 from origin
    // A sphere starts with its centre one radius up, so that it just touches the floor, whose top
    // is at y = 0.
    Rigidbody* chef =
        RoundBody("chef", c.shape, {0, c.shape == Round::Sphere ? radius : 1.0f, 0}, radius);
    // The normal points out of the wall towards the chef, so subtracting it heads into the wall.
    // The walk has speed 5, made of 3 along the wall and 4 into it, and only the 3 should remain.
    const Vec3 walk = along * 3.0f - wallNormal * 4.0f;
    chef->gameObject()->AddComponent<Walker>()->velocity = walk;

    // The approach has to be over before measuring starts. The chef has 1.5 - 0.4 = 1.1 units to
    // go at 4 units/s, about 0.28 s, so the next second is pure sliding and covers 3 units.
    RunPhysicsFor(1.0f);
    const Vec3 start = PositionOf(chef);
    RunPhysicsFor(1.0f);
    const Vec3 end = PositionOf(chef);

    EXPECT_NEAR(Vec3::Dot(end - start, along), 3.0f, 1e-3f) << "slid along the wall at full speed";
    EXPECT_NEAR(Vec3::Dot(chef->velocity, along), 3.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(chef->velocity, wallNormal), 0.0f, 1e-4f) << "nothing left into the wall";
    // The dot product is how far the centre has moved towards the wall. A chef touching the face
    // is at 1.1, which leaves 0.4, its radius.
    const float distanceFromFace = 1.5f - Vec3::Dot(end, -wallNormal);
    EXPECT_GE(distanceFromFace, radius - 1e-3f) << "stays outside the wall";
    EXPECT_LE(distanceFromFace, radius + 1e-3f) << "pressed against it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SlideTest,
                         ::testing::Values(SlideCase{Round::Sphere, 0.0f},
                                           SlideCase{Round::Capsule, 0.0f},
                                           SlideCase{Round::Capsule, 30.0f},
                                           SlideCase{Round::Capsule, 90.0f},
                                           SlideCase{Round::Sphere, 45.0f}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the angle is cut to
                             // an integer: 30.0 becomes Yaw30.
                             return std::string(testsupport::Name(info.param.shape)) + "Yaw" +
                                    std::to_string(static_cast<int>(info.param.wallYaw));
                         });

struct TunnelCase {
    Round shape;
    float speed;
    float wallThickness;
};

class TunnelTest : public PhysicsFixture, public ::testing::WithParamInterface<TunnelCase> {};

// A dash at counter height: one step covers most of a unit, still the counter stops it. Ten
// lanes start at different offsets so that some step would end with the centre inside or past
// the counter if the step were taken in one piece.
TEST_P(TunnelTest, AFastBodyStopsAtTheNearFace) {
    const TunnelCase c = GetParam();
    const float radius = 0.4f;
    const int lanes = 10;
    // The centre is moved by half the thickness, so the near face is at x = 2 for thick and thin
    // counters alike. The depth of 12 around z = 5 covers -1 to 11, and with it the lanes at z = 0
    // to 9.
    StaticBox("counter", {2.0f + c.wallThickness * 0.5f, 1, 5}, {c.wallThickness, 2, 12});
    std::vector<Rigidbody*> chefs;
    for (int lane = 0; lane < lanes; ++lane) {
        // The lanes split one step's travel into tenths. At 40 units/s and a step of 0.02 s that
        // travel is 0.8, so the lanes start at 0, -0.08 and so on to -0.72.
        const float offset = -c.speed * StepLength() * static_cast<float>(lane) / lanes;
        chefs.push_back(
            RoundBody("chef", c.shape, {offset, 1, static_cast<float>(lane)}, radius, false));
        chefs.back()->velocity = {c.speed, 0, 0};
    }

    // Keeping the furthest point over the run catches a body that enters the counter and is pushed
    // out again, which its final position would hide. The start value lies below any real
    // position, so the first step replaces it.
    std::vector<float> furthest(lanes, -100.0f);
    for (int i = 0; i < 20; ++i) {
        StepPhysics();
        for (int lane = 0; lane < lanes; ++lane)
            furthest[lane] = std::max(furthest[lane], PositionOf(chefs[lane]).x);
    }
    for (int lane = 0; lane < lanes; ++lane) {
        EXPECT_LE(furthest[lane], 2.0f - radius + 1e-3f)
            << "lane " << lane << " never inside or past the counter";
        EXPECT_NEAR(PositionOf(chefs[lane]).x, 2.0f - radius, 1e-3f) << "lane " << lane;
        EXPECT_NEAR(chefs[lane]->velocity.x, 0.0f, 1e-4f) << "lane " << lane;
    }
}

// At 45 units/s a step is 0.9 long, nine times the thickness of the 0.1 counter, so a centre could
// be before it after one step and beyond it after the next.
INSTANTIATE_TEST_SUITE_P(Speeds, TunnelTest,
                         ::testing::Values(TunnelCase{Round::Sphere, 40.0f, 1.0f},
                                           TunnelCase{Round::Capsule, 40.0f, 1.0f},
                                           TunnelCase{Round::Capsule, 45.0f, 1.0f},
                                           TunnelCase{Round::Sphere, 45.0f, 0.1f},
                                           TunnelCase{Round::Capsule, 30.0f, 0.1f}),
                         [](const auto& info) {
                             // The thickness is multiplied by 10 before the cut to an integer, so
                             // that 0.1 gives Thick1 rather than Thick0.
                             return std::string(testsupport::Name(info.param.shape)) +
                                    std::to_string(static_cast<int>(info.param.speed)) + "Thick" +
                                    std::to_string(static_cast<int>(info.param.wallThickness * 10));
                         });

enum class Item { Sphere, Box, YawedBox, Capsule };

class RestTest : public PhysicsFixture, public ::testing::WithParamInterface<Item> {};

// An item dropped from shoulder height lands on the floor, stops, and then does not move at all.
TEST_P(RestTest, ADroppedItemFallsAndRestsOnTheFloor) {
    Floor();
    Rigidbody* item = Body("item", {1, 1.5f, -2});
    // Height of the item's centre when its lowest point touches the floor at y = 0.
    float restHeight = 0.0f;
    switch (GetParam()) {
        case Item::Sphere:
            item->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.25f;
            restHeight = 0.25f;
            break;
        case Item::YawedBox:
            // A turn about Y keeps the bottom face level, so this case shares the collider and
            // rest height of the plain box.
            item->transform()->SetRotation(Quat::AngleAxis(35.0f, Vec3::Up()));
            [[fallthrough]];
        case Item::Box:
            item->gameObject()->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.2f, 0.5f};
            restHeight = 0.1f;
            break;
        case Item::Capsule: {
            auto* capsule = item->gameObject()->AddComponent<engine::CapsuleCollider>();
            capsule->radius = 0.2f;
            capsule->height = 0.8f;
            // Half of the height alone: a capsule's height includes its round ends, so the radius
            // is not added.
            restHeight = 0.4f;
            break;
        }
    }

    // The longest fall, 1.4 units, takes about 0.53 s, which leaves well over a second to settle.
    RunPhysicsFor(2.0f);
    const Vec3 rested = PositionOf(item);
    EXPECT_NEAR(rested.y, restHeight, 1e-3f);
    EXPECT_NEAR(rested.x, 1.0f, 1e-5f) << "fell straight down";
    EXPECT_NEAR(rested.z, -2.0f, 1e-5f);
    EXPECT_EQ(item->velocity, Vec3{});

    RunPhysicsFor(2.0f);
    // Exact on purpose: a slow creep would fit the tolerances above but not this.
    EXPECT_EQ(PositionOf(item), rested) << "no jitter once at rest";
    EXPECT_EQ(item->velocity, Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestTest,
                         ::testing::Values(Item::Sphere, Item::Box, Item::YawedBox, Item::Capsule));

class BodiesTest : public PhysicsFixture {};

TEST_F(BodiesTest, AStackOfTwoBoxesSettlesWithoutJitter) {
    Floor();
    Rigidbody* lower = Body("lower", {0, 0.6f, 0});
    lower->gameObject()->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    // The upper box spans x from -0.05 to 0.45, inside the lower one's -0.5 to 0.5, so it is off
    // centre but fully supported.
    Rigidbody* upper = Body("upper", {0.2f, 2.0f, 0});
    upper->gameObject()->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    RunPhysicsFor(2.0f);
    EXPECT_NEAR(PositionOf(lower).y, 0.5f, 2e-3f);
    // 1 for the lower box plus half of 0.5. The tolerance is twice the lower box's because the
    // errors of two contacts add up.
    EXPECT_NEAR(PositionOf(upper).y, 1.25f, 4e-3f);
    const Vec3 lowerAt = PositionOf(lower);
    const Vec3 upperAt = PositionOf(upper);
    RunPhysicsFor(2.0f);
    EXPECT_EQ(PositionOf(lower), lowerAt);
    EXPECT_EQ(PositionOf(upper), upperAt);
    EXPECT_EQ(upper->velocity, Vec3{});
}

TEST_F(BodiesTest, AWalkingChefPushesTheOtherChefInsteadOfPassingThrough) {
    Floor();
    Rigidbody* walker = RoundBody("walker", Round::Capsule, {0, 1, 0});
    Rigidbody* standing = RoundBody("standing", Round::Capsule, {2, 1, 0});
    walker->gameObject()->AddComponent<Walker>()->velocity = {5, 0, 0};

    for (int i = 0; i < 100; ++i) {
        StepPhysics();
        // The gap has a sign: a walker that got past the other chef would make it negative, so one
        // check covers both overlapping and passing through.
        const float gap = PositionOf(standing).x - PositionOf(walker).x;
        ASSERT_GE(gap, 0.8f - 1e-3f) << "step " << i;
    }
    EXPECT_GT(PositionOf(standing).x, 3.0f) << "the standing chef was pushed along";
}

TEST_F(BodiesTest, TwoDashingChefsMeetHeadOnAndBlockEachOther) {
    Rigidbody* left = RoundBody("left", Round::Capsule, {-2, 1, 0}, 0.4f, false);
    Rigidbody* right = RoundBody("right", Round::Capsule, {2, 1, 0}, 0.4f, false);
    left->velocity = {40, 0, 0};
    right->velocity = {-40, 0, 0};

    // Both move 0.8 in a step, so after two steps they are at -0.4 and 0.4, just touching with 0.4
    // + 0.4 between centres. A third step without contact would swap their places.
    for (int i = 0; i < 10; ++i) {
        StepPhysics();
        ASSERT_GE(PositionOf(right).x - PositionOf(left).x, 0.8f - 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(PositionOf(left).x, -0.4f, 1e-3f) << "equal masses meet in the middle";
    EXPECT_NEAR(left->velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(right->velocity.x, 0.0f, 1e-4f);
}

TEST_F(BodiesTest, AHeavierBodyIsPushedLess) {
    Rigidbody* light = RoundBody("light", Round::Sphere, {0, 0, 0}, 0.5f, false);
    Rigidbody* heavy = RoundBody("heavy", Round::Sphere, {0.8f, 0, 0}, 0.5f, false);  // 0.2 deep
    heavy->mass = 3.0f;
    StepPhysics();
    // The overlap of 0.2 is shared in inverse proportion to mass, 3 to 1. The light sphere moves
    // back 0.15 and the heavy one 0.05, from 0.8 to 0.85, which leaves them exactly 1 apart after
    // a single step.
    EXPECT_NEAR(PositionOf(light).x, -0.15f, 1e-4f);
    EXPECT_NEAR(PositionOf(heavy).x, 0.85f, 1e-4f);
}

TEST_F(BodiesTest, FrictionOnTheFloorStopsASlidingChefButNotAFrictionlessOne) {
    Floor();
    Rigidbody* rough = RoundBody("rough", Round::Capsule, {0, 1, 0});
    // Five units to the side, so the two chefs never touch.
    Rigidbody* smooth = RoundBody("smooth", Round::Capsule, {0, 1, 5});
    rough->GetComponent<engine::Collider>()->friction = 0.5f;
    rough->velocity = smooth->velocity = {4, 0, 0};
    StepPhysics();  // settles onto the floor
    RunPhysicsFor(1.0f);
    EXPECT_EQ(rough->velocity, Vec3{})
        << "4 units/s against 0.5 * 9.81 units/s^2 stops within a second";
    // Stopping distance v^2 / (2 * friction * g) = 16 / 9.81, about 1.63. The tolerance leaves
    // room for moving in whole steps, since one step at 4 units/s covers 0.08.
    EXPECT_NEAR(PositionOf(rough).x, 4.0f * 4.0f / (2 * 0.5f * 9.81f), 0.1f);
    EXPECT_NEAR(smooth->velocity.x, 4.0f, 1e-4f);
}

}  // namespace
