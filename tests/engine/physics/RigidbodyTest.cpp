#include <gtest/gtest.h>

#include "engine/physics/ForceMode.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vec3;
using testsupport::PhysicsFixture;
using testsupport::Round;
using testsupport::Walker;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // for 10 units along X on a body of mass 2 over a 0.02 s step
};

class ForceTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ChangesTheVelocityOnceAtTheNextStep) {
    Rigidbody* body = Body("body", {0, 0, 0}, false);
    body->mass = 2.0f;
    body->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(body->velocity, Vec3{}) << "nothing happens before the step";

    StepPhysics();
    EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-5f);
    EXPECT_NEAR(PositionOf(body).x, GetParam().expectedSpeed * StepLength(), 1e-5f)
        << "moved in the same step";

    StepPhysics();
    EXPECT_NEAR(body->velocity.x, GetParam().expectedSpeed, 1e-5f) << "applied once, then kept";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

class RigidbodyTest : public PhysicsFixture {};

// A dash: the push is queued in the frame, the next step first sets the walking velocity, and
// the integration then adds force * step / mass on top of it.
TEST_F(RigidbodyTest, AContinuousForceAddsOnTopOfTheVelocitySetInThatStep) {
    Rigidbody* chef = RoundBody("chef", Round::Capsule, {0, 1, 0}, 0.4f, false);
    chef->mass = 1.5f;
    chef->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 5};
    StepPhysics();
    chef->AddForce({0, 0, 900}, ForceMode::Force);
    StepPhysics();
    EXPECT_NEAR(chef->velocity.z, 5.0f + 900.0f * StepLength() / 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityAndDragShapeTheVelocity) {
    Rigidbody* body = Body("body", {0, 10, 0});
    body->drag = 2.0f;
    body->velocity = {1, 0, 0};
    StepPhysics();
    const float keep = 1.0f / (1.0f + 2.0f * StepLength());
    EXPECT_NEAR(body->velocity.x, keep, 1e-6f);
    EXPECT_NEAR(body->velocity.y, -9.81f * StepLength() * keep, 1e-6f);
}

TEST_F(RigidbodyTest, AKinematicBodyIsLeftWhereTheGamePutsIt) {
    Floor();
    // Half sunk into the floor, with gravity and a push: still nothing moves it.
    Rigidbody* carried = RoundBody("carried", Round::Sphere, {0, 0.1f, 0}, 0.3f);
    carried->isKinematic = true;
    carried->velocity = {1, 0, 0};
    carried->AddForce({0, 100, 0}, ForceMode::Impulse);
    RunPhysicsFor(0.5f);
    EXPECT_EQ(PositionOf(carried), (Vec3{0, 0.1f, 0}));

    carried->transform()->SetPosition({3, 2, 0});  // the game carries it
    StepPhysics();
    EXPECT_EQ(PositionOf(carried), (Vec3{3, 2, 0}));
}

TEST_F(RigidbodyTest, AKinematicItemDoesNotPushAChefWalkingThroughIt) {
    Rigidbody* carried = RoundBody("carried", Round::Sphere, {2, 1, 0}, 0.3f, false);
    carried->isKinematic = true;
    Rigidbody* chef = RoundBody("chef", Round::Capsule, {0, 1, 0}, 0.4f, false);
    chef->velocity = {5, 0, 0};
    RunPhysicsFor(1.0f);
    EXPECT_NEAR(PositionOf(chef).x, 5.0f, 1e-3f);
    EXPECT_EQ(PositionOf(carried), (Vec3{2, 1, 0}));
}

TEST_F(RigidbodyTest, ADroppedItemStartsFallingWhenItStopsBeingKinematic) {
    Floor();
    Rigidbody* item = RoundBody("item", Round::Sphere, {0, 1.2f, 0}, 0.2f);
    item->isKinematic = true;
    RunPhysicsFor(0.5f);
    EXPECT_EQ(PositionOf(item).y, 1.2f);
    item->isKinematic = false;
    RunPhysicsFor(2.0f);
    EXPECT_NEAR(PositionOf(item).y, 0.2f, 1e-3f);
}

TEST_F(RigidbodyTest, ADisabledColliderLetsTheBodyFallThroughTheFloor) {
    engine::GameObject* floor = Floor();
    Rigidbody* item = RoundBody("item", Round::Sphere, {0, 0.2f, 0}, 0.2f);
    floor->GetComponent<engine::Collider>()->SetEnabled(false);
    RunPhysicsFor(0.5f);
    EXPECT_LT(PositionOf(item).y, -0.5f);
    EXPECT_LT(item->velocity.y, -4.0f);
}

TEST_F(RigidbodyTest, ColliderOnAChildMovesWithItsBody) {
    Floor();
    Rigidbody* body = Body("body", {0, 3, 0});
    engine::GameObject* child = scene().CreateObject("shape", body->transform());
    child->transform()->SetLocalPosition({0, -0.5f, 0});
    child->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    EXPECT_EQ(child->GetComponent<engine::Collider>()->AttachedRigidbody(), body);
    RunPhysicsFor(2.0f);
    EXPECT_NEAR(PositionOf(body).y, 0.75f, 1e-3f) << "the child's sphere rests on the floor";
}

// The shape a collider is tested with is kept between steps: it must follow whatever moves it.
TEST_F(RigidbodyTest, AColliderShapeFollowsItsParentAndItsOwnValues) {
    engine::GameObject* counter = scene().CreateObject("counter");
    engine::GameObject* top = scene().CreateObject("top", counter->transform());
    auto* box = top->AddComponent<engine::BoxCollider>();
    top->transform()->SetLocalPosition({0, 1, 0});
    ExpectNear(box->WorldShape().center, {0, 1, 0});
    counter->transform()->SetPosition({4, 0, 0});
    ExpectNear(box->WorldShape().center, {4, 1, 0});
    ExpectNear(box->WorldBounds().min, {3.5f, 0.5f, -0.5f});
    box->size = {2, 2, 2};
    ExpectNear(box->WorldShape().halfExtents, {1, 1, 1});
    ExpectNear(box->WorldBounds().max, {5, 2, 1});
    counter->transform()->SetLocalScale({1, 3, 1});
    ExpectNear(box->WorldShape().halfExtents, {1, 3, 1});
}

// Which body a collider moves with is looked up once and kept: picking an item up (under a
// moving body), putting it down again and giving an object a body must each be seen.
TEST_F(RigidbodyTest, AColliderMovesWithTheBodyItIsUnderNow) {
    Floor();
    Rigidbody* chef = Body("chef", {0, 3, 0});
    chef->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    engine::GameObject* item = scene().CreateObject("item");
    item->transform()->SetPosition({5, 2, 0});
    item->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    RunPhysicsFor(0.2f);
    EXPECT_EQ(PositionOf(item->transform()).y, 2.0f) << "without a body it is static";

    item->transform()->SetParent(chef->transform(), true);
    RunPhysicsFor(2.0f);
    EXPECT_NEAR(PositionOf(item->transform()).y, 0.25f, 1e-3f) << "carried, it falls with the chef";

    item->transform()->SetParent(nullptr, true);
    chef->transform()->SetPosition({0, 3, 0});
    RunPhysicsFor(0.2f);
    EXPECT_NEAR(PositionOf(item->transform()).y, 0.25f, 1e-3f) << "put down, it stays";
    EXPECT_LT(PositionOf(chef).y, 3.0f);

    item->AddComponent<Rigidbody>()->velocity = {0, 5, 0};
    RunPhysicsFor(0.2f);
    EXPECT_GT(PositionOf(item->transform()).y, 0.5f) << "with a body of its own it moves";
}

// A body kept aside on an inactive object waits where it is and carries on once it is back.
TEST_F(RigidbodyTest, ABodyOnAnInactiveObjectWaitsAndFallsOnceActiveAgain) {
    Floor();
    Rigidbody* item = RoundBody("item", Round::Sphere, {0, 2.0f, 0}, 0.2f);
    item->velocity = {1, 0, 0};
    item->gameObject()->SetActive(false);
    RunPhysicsFor(0.5f);
    EXPECT_EQ(PositionOf(item), (Vec3{0, 2.0f, 0}));
    EXPECT_EQ(item->velocity, (Vec3{1, 0, 0}));

    item->gameObject()->SetActive(true);
    RunPhysicsFor(2.0f);
    EXPECT_NEAR(PositionOf(item).y, 0.2f, 1e-3f);
}

// A switched-off body on an active object neither moves nor turns its collider into a wall:
// what falls onto it goes through.
TEST_F(RigidbodyTest, ASwitchedOffBodyOnAnActiveObjectIsNoWall) {
    Rigidbody* crate = RoundBody("crate", Round::Sphere, {0, 0, 0}, 0.5f, false);
    crate->SetEnabled(false);
    Rigidbody* ball = RoundBody("ball", Round::Sphere, {0, 1.5f, 0}, 0.2f);
    RunPhysicsFor(1.0f);
    EXPECT_EQ(PositionOf(crate), (Vec3{0, 0, 0}));
    EXPECT_LT(PositionOf(ball).y, -1.0f);
}

}  // namespace
