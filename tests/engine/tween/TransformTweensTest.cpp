/*
 * Starts tweens on transforms, steps the frames by hand and reads the placement at the end or on
 * the way. Sixty frames make one second, so a duration translates directly into a frame count. A
 * table drives the position and scale adaptors through one shared body, while the rotation tests
 * also look at values before the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/TransformTweens.h"
#include "tests/support/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Quat;
using engine::Transform;
using engine::TransformTweens;
using engine::TweenRequest;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTweensTest : public testsupport::TweenFixture {};

// Each adaptor moves only its own part of the placement. The object sits under a moved and
// scaled parent so that local and world values differ.
TEST_F(TransformTweensTest, EachAdaptorMovesItsPropertyAndKeepsTheRest) {
    // The request is a function because its transform is created later, in the loop. The expected
    // value is the full vector, so components the adaptor must leave alone are checked too.
    struct Case {
        const char* name;
        std::function<TweenRequest(Transform&)> request;
        std::function<Vec3(const Transform&)> read;
        Vec3 expected;
    };
    const Case cases[] = {
        {"local scale",
         [](Transform& t) {
             return TransformTweens::LocalScale(t, {2, 3, 4}, 0.5f, Ease::Smooth);
         },
         [](const Transform& t) { return t.LocalScale(); },
         {2, 3, 4}},
        {"local scale XY",
         [](Transform& t) {
             return TransformTweens::LocalScaleXY(t, {2, 3}, 0.5f, Ease::Bounce);
         },
         [](const Transform& t) { return t.LocalScale(); },
         {2, 3, 5}},
        {"local position",
         [](Transform& t) {
             return TransformTweens::LocalPosition(t, {7, 8, 9}, 0.5f, Ease::Decelerate);
         },
         [](const Transform& t) { return t.LocalPosition(); },
         {7, 8, 9}},
        {"local Y",
         [](Transform& t) {
             return TransformTweens::LocalPositionY(t, 400, 0.5f, Ease::Decelerate);
         },
         [](const Transform& t) { return t.LocalPosition(); },
         {1, 400, 3}},
        {"world position",
         [](Transform& t) {
             // Under the parent this ends as local (-7, -2.5, 3): the distance from (10, 10, 0),
             // halved by the scale.
             return TransformTweens::Position(t, {-4, 5, 6}, 0.5f, Ease::Smooth);
         },
         [](const Transform& t) { return t.Position(); },
         {-4, 5, 6}},
        {"world X",
         [](Transform& t) { return TransformTweens::PositionX(t, 9, 0.5f, Ease::Accelerate); },
         [](const Transform& t) { return t.Position(); },
         {9, 12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parent and child are new in each round, so values left by an earlier case can't reach
        // this one.
        auto& parent = NewTransform("parent");
        parent.SetLocalPosition({10, 10, 0});
        parent.SetLocalScale({2, 2, 2});
        auto& t = *scene().CreateObject("child", &parent)->transform();
        t.SetLocalPosition({1, 1, 3});  // world (12, 12, 6)
        t.SetLocalScale({1, 1, 5});
        tweens().Start(c.request(t));
        Frames(30);
        ExpectNear(c.read(t), c.expected);
    }
}

TEST_F(TransformTweensTest, LocalRotationTurnsAlongTheShorterArc) {
    auto& t = NewTransform();
    tweens().Start(
        TransformTweens::LocalRotation(t, Quat::AngleAxis(10, {0, 0, 1}), 0.2f, Ease::Smooth));
    // Half of 0.2 s; Smooth crosses 0.5 at half time, so 5 of the 10 degrees are done.
    Frames(6);
    EXPECT_NEAR(t.LocalRotation().ZDegrees(), 5.0f, 1e-3f);
    Frames(6);
    EXPECT_NEAR(t.LocalRotation().ZDegrees(), 10.0f, 1e-4f);
}

TEST_F(TransformTweensTest, ElasticRotationSpringsPastItsTarget) {
    auto& t = NewTransform();
    tweens().Start(
        TransformTweens::LocalRotation(t, Quat::AngleAxis(90, {0, 0, 1}), 1.0f, Ease::Elastic));
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The peak is gathered frame by frame because the spring is back at rest by the end. The
        // curve rises above 1.1, which is past 99 degrees; Quat::Slerp holds progress at 1, so
        // used plainly it would stop at 90.
        most = std::max(most, t.LocalRotation().ZDegrees());
    }
    EXPECT_GT(most, 95.0f);
    EXPECT_NEAR(t.LocalRotation().ZDegrees(), 90.0f, 1e-3f);
}

}  // namespace
