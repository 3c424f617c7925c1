/*
 * Checks when trigger colliders report that another collider has entered or left them, and to
 * whom. The fixture builds zones and balls that carry a TriggerLog, and the tests step the physics
 * and compare the logged texts and collider pointers on both sides. Overlaps are found by the
 * physics step, so most changes show up only after StepPhysics, whereas a destroyed object is
 * reported at the end of its frame. The last test uses a global counter, because the components
 * themselves go away with their scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using testsupport::PhysicsFixture;
using testsupport::Round;
using testsupport::TriggerLog;

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
  protected:
    // A trigger box named `name`, 2 units wide, centred on `position`.
    GameObject* Zone(const std::string& name, Vec3 position) {
        // The size is the full width, not the half: a zone at x = 3 spans 2 to 4.
        GameObject* zone = StaticBox(name, position, {2, 2, 2});
        zone->GetComponent<Collider>()->isTrigger = true;
        zone->AddComponent<TriggerLog>();
        return zone;
    }
    // A static solid ball with a log.
    GameObject* Ball(const std::string& name, Vec3 position) {
        GameObject* ball = scene().CreateObject(name);
        ball->transform()->SetPosition(position);
        // With radius 0.25 a ball at x = 0.5 spans 0.25 to 0.75, well inside a zone at the origin,
        // which spans -1 to 1.
        ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        ball->AddComponent<TriggerLog>();
        return ball;
    }
    // Dereferences the component unchecked, so it may be used only on objects that carry a
    // TriggerLog and still exist.
    static TriggerLog& LogOf(GameObject* go) { return *go->GetComponent<TriggerLog>(); }
};

TEST_F(TriggerTest, AnItemPassingThroughSendsEnterThenLeaveToBothObjects) {
    GameObject* zone = Zone("zone", {3, 0, 0});  // spans x 2..4
    Rigidbody* item = RoundBody("item", Round::Sphere, {0, 0, 0}, 0.25f, false);
    item->gameObject()->AddComponent<TriggerLog>();
    item->velocity = {5, 0, 0};  // 0.1 per step
    Collider* zoneCollider = zone->GetComponent<Collider>();
    Collider* itemCollider = item->GetComponent<Collider>();

    // The front is the centre plus the radius: 17 steps of 0.1 give 1.7 + 0.25 = 1.95, just short
    // of the zone's face at 2. The next step brings it to 2.05, so the enter must come in exactly
    // that step.
    StepPhysics(17);  // front at 1.95
    EXPECT_TRUE(LogOf(zone).events.empty());
    StepPhysics();  // front at 2.05
    EXPECT_EQ(LogOf(zone).events, (Events{"enter item"}));
    EXPECT_EQ(LogOf(item->gameObject()).events, (Events{"enter zone"}));
    EXPECT_TRUE(world.Physics().AreOverlapping(*zoneCollider, *itemCollider));

    // After 48 steps in all the centre is at 4.8 and the back of the ball at 4.55, beyond the far
    // face at 4. The ball is clear once its centre passes 4.25.
    StepPhysics(30);  // well past x = 4.25
    EXPECT_EQ(LogOf(zone).events, (Events{"enter item", "leave item"}));
    EXPECT_EQ(LogOf(item->gameObject()).events, (Events{"enter zone", "leave zone"}));
    // The same collider stands twice, once for the enter and once for the leave.
    EXPECT_EQ(LogOf(zone).others, (std::vector<Collider*>{itemCollider, itemCollider}));
    EXPECT_EQ(LogOf(item->gameObject()).others,
              (std::vector<Collider*>{zoneCollider, zoneCollider}));
    EXPECT_FALSE(world.Physics().AreOverlapping(*zoneCollider, *itemCollider));
}

// The nearest-station detector: a trigger on a child of the chef sees stations (static solid
// colliders) and loose items, never the chef's own collider; an item picked up (collider off,
// body kinematic) leaves the set at the next step and comes back when dropped.
TEST_F(TriggerTest, AChefsDetectorSeesStationsAndLooseItemsButNotItsOwnBody) {
    Floor();
    GameObject* counter = StaticBox("counter", {0, 0.5f, 2}, {1, 1, 1});
    Rigidbody* chef = RoundBody("chef", Round::Capsule, {0, 1, 0});
    GameObject* detector = scene().CreateObject("detector", chef->transform());
    detector->transform()->SetLocalPosition({0, 0, 1});
    auto* volume = detector->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // The detector sits 1 in front of the chef, so its box spans z 0.25 to 1.75. The counter
    // begins at z = 1.5 and reaches 0.25 into it; the item, spanning z 0.7 to 1.1, lies wholly
    // within that range.
    volume->size = {1, 2, 1.5f};
    TriggerLog& seen = *detector->AddComponent<TriggerLog>();
    Rigidbody* item = RoundBody("item", Round::Sphere, {0, 0.2f, 0.9f}, 0.2f);
    item->GetComponent<Collider>()->friction = 0.5f;
    (void)counter;

    StepPhysics();
    // The counter comes first because its collider was made before the item's. The list is
    // compared whole, so an event for the chef's capsule or the floor would fail the test too.
    EXPECT_EQ(seen.events, (Events{"enter counter", "enter item"}));

    item->isKinematic = true;  // picked up
    item->GetComponent<Collider>()->SetEnabled(false);
    StepPhysics();
    EXPECT_EQ(seen.events, (Events{"enter counter", "enter item", "leave item"}));

    item->isKinematic = false;  // dropped again
    item->GetComponent<Collider>()->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(seen.events, (Events{"enter counter", "enter item", "leave item", "enter item"}));
}

// Ways to end the overlap of a zone and a ball. Each needs its case in the switch below and its
// entry in the instantiation list; without the entry it is not run, and without the case nothing
// ends the overlap.
enum class Ending {
    DisableCollider,
    DeactivateObject,
    DestroyObject,
    DisableTrigger,
    DeactivateTriggerOwner,
    // Changes that leave every collider switched on, between two steps.
    MoveTriggerAway,
    ShrinkTheTrigger,
    MakeTriggerSolid
};

class TriggerEndingTest : public TriggerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndingTest, EndingAnOverlapSendsLeaveWithAReadableCollider) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    GameObject* ball = Ball("ball", {0.5f, 0, 0});
    Collider* ballCollider = ball->GetComponent<Collider>();
    Collider* zoneCollider = zone->GetComponent<Collider>();
    StepPhysics();
    // An assertion rather than an expectation: without the enter there is no overlap to end, and
    // the rest would mean nothing.
    ASSERT_EQ(LogOf(zone).events, (Events{"enter ball"}));

    switch (GetParam()) {
        case Ending::DisableCollider:
            ballCollider->SetEnabled(false);
            break;
        case Ending::DeactivateObject:
            ball->SetActive(false);
            break;
        case Ending::DestroyObject:
            scene().Destroy(ball);
            break;
        case Ending::DisableTrigger:
            zoneCollider->SetEnabled(false);
            break;
        case Ending::DeactivateTriggerOwner:
            zone->SetActive(false);
            break;
        case Ending::MoveTriggerAway:
            zone->transform()->SetPosition({0, 0, 5});
            break;
        case Ending::ShrinkTheTrigger:  // its face 0.05 short of the ball
            // The zone's face moves in from x = 1 to 0.2, while the ball begins at 0.25.
            zone->GetComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
            break;
        case Ending::MakeTriggerSolid:
            // The two shapes still overlap here; the leave must come from the changed flag alone.
            zoneCollider->isTrigger = false;
            break;
    }
    Step(0.001);  // a frame without a physics step: a destroyed object goes at its end
    if (GetParam() == Ending::DestroyObject) {
        EXPECT_EQ(LogOf(zone).events, (Events{"enter ball", "leave ball"})) << "told at once";
        // Only the address is compared. The ball went at the end of the frame, so ballCollider
        // must not be dereferenced from here on.
        EXPECT_EQ(LogOf(zone).others.back(), ballCollider);
        StepPhysics(3);
        EXPECT_EQ(LogOf(zone).events.size(), 2u) << "and only once";
        // The checks below read the ball's log, which was destroyed with it, so this case has to
        // end here.
        return;
    }
    EXPECT_EQ(LogOf(zone).events, (Events{"enter ball"}))
        << "switched off colliders are noticed by the step";
    StepPhysics();
    EXPECT_EQ(LogOf(zone).events, (Events{"enter ball", "leave ball"}));
    // Both sides are told, even one whose own object has been deactivated, as the ball is in
    // DeactivateObject and the zone in DeactivateTriggerOwner.
    EXPECT_EQ(LogOf(ball).events, (Events{"enter zone", "leave zone"}));
    EXPECT_EQ(LogOf(zone).others.back(), ballCollider);
    EXPECT_EQ(LogOf(ball).others.back(), zoneCollider);
    // Further steps must not repeat the leave.
    StepPhysics(3);
    EXPECT_EQ(LogOf(zone).events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerEndingTest,
                         ::testing::Values(Ending::DisableCollider, Ending::DeactivateObject,
                                           Ending::DestroyObject, Ending::DisableTrigger,
                                           Ending::DeactivateTriggerOwner, Ending::MoveTriggerAway,
                                           Ending::ShrinkTheTrigger, Ending::MakeTriggerSolid));

TEST_F(TriggerTest, DestroyingTheTriggerTellsTheObjectInside) {
    GameObject* zone = Zone("zone", {0, 0, 0});
    GameObject* ball = Ball("ball", {0.5f, 0, 0});
    Collider* zoneCollider = zone->GetComponent<Collider>();
    StepPhysics();
    scene().Destroy(zone);
    // Too short a frame for a physics step, so the leave must come from the destruction itself.
    Step(0.001);
    EXPECT_EQ(LogOf(ball).events, (Events{"enter zone", "leave zone"}));
    EXPECT_EQ(LogOf(ball).others.back(), zoneCollider);
    StepPhysics(2);
    EXPECT_EQ(LogOf(ball).events.size(), 2u);
}

// Notifications follow the order in which the colliders were made, not the order in which their
// objects came to life.
TEST_F(TriggerTest, EntersArriveInColliderCreationOrder) {
    GameObject* early = scene().CreateObject("early");
    early->SetActive(false);
    early->AddComponent<engine::SphereCollider>()->radius = 0.25f;  // made first, alive later
    Ball("late", {0.5f, 0, 0});
    GameObject* zone = Zone("zone", {0, 0, 0});
    // Activated last, after the ball and the zone exist. If the order followed activation, "enter
    // late" would come first.
    early->SetActive(true);
    StepPhysics();
    EXPECT_EQ(LogOf(zone).events, (Events{"enter early", "enter late"}));
    // Switched off and on again, it takes its old place among the colliders.
    auto* earlyCollider = early->GetComponent<engine::SphereCollider>();
    earlyCollider->SetEnabled(false);
    StepPhysics();
    earlyCollider->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(LogOf(zone).events,
              (Events{"enter early", "enter late", "leave early", "enter early"}));

    // Both go in the same frame, and their leaves still arrive in the order of creation. Early has
    // a second leave because it had entered again.
    scene().Destroy(early);
    scene().Destroy(scene().FindObject("late"));
    Step(0.001);
    EXPECT_EQ(LogOf(zone).events, (Events{"enter early", "enter late", "leave early", "enter early",
                                          "leave early", "leave late"}));
}

TEST_F(TriggerTest, TriggersSeeEachOtherAndMereTouchingIsNoOverlap) {
    GameObject* first = Zone("first", {0, 0, 0});
    GameObject* second = Zone("second", {1.5f, 0, 0});
    GameObject* touching = Zone("touching", {-2, 0, 0});  // faces meet at x = -1
    // First spans x -1 to 1 and second 0.5 to 2.5, so they share 0.5 to 1. Touching spans -3 to -1
    // and shares only a face with first, which must not count.
    StepPhysics();
    EXPECT_EQ(LogOf(first).events, (Events{"enter second"}));
    EXPECT_EQ(LogOf(second).events, (Events{"enter first"}));
    EXPECT_TRUE(LogOf(touching).events.empty());
}

// Kept outside the components, since loading another scene takes the logs away along with their
// objects.
int g_notifications = 0;
struct CountingLog : engine::Component {
    void OnTriggerEnter(Collider*) override { ++g_notifications; }
    void OnTriggerLeave(Collider*) override { ++g_notifications; }
};

TEST_F(TriggerTest, UnloadingTheSceneTellsNobody) {
    auto build = [this](engine::Scene& s) {
        for (float x : {0.0f, 0.5f}) {
            GameObject* go = s.CreateObject("thing");
            go->transform()->SetPosition({x, 0, 0});
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            // Only the sphere at 0 is a trigger. The pair gives one enter to each object, hence
            // the count of 2; leaves sent while unloading would raise it to 4.
            sphere->isTrigger = x == 0.0f;
            go->AddComponent<CountingLog>();
        }
        return true;
    };
    world.SetBuildList({{"kitchen", build}, {"menu", [](engine::Scene&) { return true; }}});
    ASSERT_TRUE(world.LoadSceneNow("kitchen"));
    StepPhysics();
    EXPECT_EQ(g_notifications, 2);
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    StepPhysics();
    EXPECT_EQ(g_notifications, 2);
}

}  // namespace
