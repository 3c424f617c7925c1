/*
 * Checks how a chef's detector chooses one interactable from those inside its trigger volume, and
 * how the highlight follows that choice. Trigger enters and leaves maintain a set; a step then
 * picks the member nearest to the pivot, switching the old highlight off and the new one on. A
 * physics report only affects the choice of the next step, which is why tests let two steps pass
 * before they look. Highlight calls collect in a global list, and tests compare its size before
 * and after an action. Some trigger calls are made by hand to produce sequences the physics would
 * not send.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "tests/support/ChefFixture.h"

namespace {

using testsupport::ChefFixture;
using testsupport::g_highlightCalls;
using testsupport::HighlightCall;
using testsupport::Interactable;
using testsupport::InteractableController;
using testsupport::IPickable;
using testsupport::kFrame;
using testsupport::PlayerController;
using testsupport::ProbeItem;
using testsupport::ProbeStation;

class InteractableControllerTest : public ChefFixture {
  protected:
    // Keeps the iteration order of the set, which is the order of entry, so back() is the member
    // that entered last.
    std::vector<Interactable*> Members(const InteractableController& detector) const {
        std::vector<Interactable*> members;
        detector.Interactables().ForEach([&](Interactable* m) { members.push_back(m); });
        return members;
    }
    // Pass the size of the list taken before the action; an index beyond the current size would
    // give an invalid range.
    std::vector<HighlightCall> CallsSince(std::size_t index) const {
        return {g_highlightCalls.begin() + static_cast<std::ptrdiff_t>(index),
                g_highlightCalls.end()};
    }
    engine::Collider* ColliderOf(Interactable* i) const {
        return i->GetComponent<engine::Collider>();
    }
};

TEST_F(InteractableControllerTest, WalkingFromOneStationToTheNextMovesTheHighlightInOneStep) {
    // Chef 1 walks along +X past a row of two counters on its left, with a volume wide enough to
    // hold both where the nearer one changes.
    chef1.object->transform()->SetRotation(engine::Quat::LookRotation({1.0f, 0.0f, 0.0f}));
    chef1.detector->GetComponent<engine::SphereCollider>()->radius = 2.0f;
    // Both counters lie at z = 1.1, so the nearer one changes when the pivot passes x = 3, halfway
    // between them.
    ProbeStation* a = Station("A", {2.0f, 0.0f, 1.1f});
    ProbeStation* b = Station("B", {4.0f, 0.0f, 1.1f});
    Start();
    EnableGameplay();
    StepFrames(2);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), a);
    ASSERT_EQ(g_highlightCalls.size(), 1u);

    SetStick(1.0f, 0.0f);
    const std::size_t before = g_highlightCalls.size();
    // The limit is one second of 1/64 s frames. At 5 units per second the chef can cover about 5
    // units in that time, enough to pass x = 3, and a choice that never changes ends the loop
    // instead of hanging the test.
    for (int i = 0; i < 64 && chef1.detector->CurrentInteractable() != b; ++i) Step(kFrame);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), b);
    ASSERT_TRUE(chef1.detector->Interactables().Contains(a));  // both were in the volume

    const std::vector<HighlightCall> calls = CallsSince(before);
    // Exactly one call off and one call on, in that order and with the same frame number, so no
    // frame ends with both counters lit or neither.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].object, "A");
    EXPECT_FALSE(calls[0].on);
    EXPECT_EQ(calls[1].object, "B");
    EXPECT_TRUE(calls[1].on);
    EXPECT_EQ(calls[0].frame, calls[1].frame);
}

TEST_F(InteractableControllerTest, TheSameNearestOnEveryStepCausesNoHighlightCalls) {
    Station("A", {0.0f, 0.0f, 1.5f});
    Start();
    StepFrames(2);
    // The single call is A being switched on. The twenty steps that follow choose A again each
    // time and must not repeat it.
    ASSERT_EQ(g_highlightCalls.size(), 1u);
    StepFrames(20);
    EXPECT_EQ(g_highlightCalls.size(), 1u);
}

TEST_F(InteractableControllerTest, AnEmptiedSetSwitchesThePreviousChoiceOffOnce) {
    ProbeStation* a = Station("A", {0.0f, 0.0f, 1.5f});
    Start();
    StepFrames(2);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), a);
    // Disabling the collider makes the physics report a leave, and the next choice finds nothing.
    // The remaining steps show that the off call is not repeated.
    ColliderOf(a)->SetEnabled(false);
    StepFrames(5);
    EXPECT_EQ(chef1.detector->CurrentInteractable(), nullptr);
    EXPECT_TRUE(chef1.detector->Interactables().Empty());
    ASSERT_EQ(g_highlightCalls.size(), 2u);
    EXPECT_FALSE(g_highlightCalls[1].on);
}

TEST_F(InteractableControllerTest, OfTwoEquallyNearCandidatesTheLaterInIterationOrderWins) {
    // Mirror images left and right of chef 1's pivot.
    ProbeStation* left = Station("Left", {-0.8f, 0.0f, 1.5f});
    // Both stations are sqrt(0.8 * 0.8 + 1.5 * 1.5) = 1.7 units away on the floor plane, an exact
    // tie because only the sign of x differs.
    ProbeStation* right = Station("Right", {0.8f, 0.0f, 1.5f});
    Start();
    StepFrames(2);
    const std::vector<Interactable*> members = Members(*chef1.detector);
    ASSERT_EQ(members.size(), 2u);
    // Which of the two the physics reports first is not fixed here, so the expected winner is read
    // from the set instead of being named. For the last one to win, an equal distance has to
    // replace the earlier candidate.
    EXPECT_EQ(chef1.detector->CurrentInteractable(), members.back());
    (void)left;
    (void)right;
}

TEST_F(InteractableControllerTest, ARepeatedEnterWarnsWithTheNameAndAStrayLeaveChangesNothing) {
    ProbeStation* a = Station("Counter A", {0.0f, 0.0f, 1.5f});
    ProbeStation* far = Station("Far", {20.0f, 0.0f, 0.0f});
    Start();
    StepFrames(2);
    ASSERT_EQ(chef1.detector->Interactables().Size(), 1u);

    // The physics has already reported this collider, so the call by hand is a duplicate: it must
    // warn but not add a second entry.
    engine::ComponentCalls::TriggerEnter(*chef1.detector, ColliderOf(a));
    EXPECT_EQ(
        log.Count("[InteractableController] TriggerEnter on a preexisting collider Counter A"), 1);
    EXPECT_EQ(chef1.detector->Interactables().Size(), 1u);

    // This station is 20 units away and never entered, so removing it has to be a quiet no-op.
    engine::ComponentCalls::TriggerLeave(*chef1.detector, ColliderOf(far));
    EXPECT_EQ(chef1.detector->Interactables().Size(), 1u);
    EXPECT_TRUE(chef1.detector->Interactables().Contains(a));
}

TEST_F(InteractableControllerTest, CollidersWithoutAnInteractableAreIgnored) {
    // The wall stands where other tests put a station, so its collider does reach the detector. It
    // has to be passed over without a warning.
    StaticBox("Wall", {0.0f, 0.5f, 1.5f}, {1.0f, 1.0f, 1.0f});
    Start();
    StepFrames(2);
    EXPECT_TRUE(chef1.detector->Interactables().Empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(InteractableControllerTest, AMemberDestroyedWithoutALeaveIsSkippedAndDropped) {
    ProbeStation* near = Station("Near", {0.0f, 0.0f, 1.5f});
    ProbeStation* ghost = Station("Ghost", {30.0f, 0.0f, 0.0f});
    Start();
    StepFrames(2);
    // Reported by hand, so the physics never saw it enter and sends no leave.
    engine::ComponentCalls::TriggerEnter(*chef1.detector, ColliderOf(ghost));
    ghost->transform()->SetPosition({0.0f, 0.5f, 0.2f});  // nearer than `near`
    Step(kFrame);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), ghost);

    scene().Destroy(ghost->gameObject());
    Step(kFrame);  // gone at the end of this frame
    // The dead entry is still in the set when this step chooses, so the choice has to pass over it
    // and fall back to the station that is left.
    Step(kFrame);
    EXPECT_EQ(chef1.detector->CurrentInteractable(), near);
    EXPECT_EQ(chef1.detector->Interactables().Size(), 1u);
}

TEST_F(InteractableControllerTest, APickedItemLeavesItsChefsSetAtOnceAndTheOtherOnTheLeave) {
    // Both chefs face the same item from either side.
    chef2.object->transform()->SetPosition({0.0f, 1.0f, 2.4f});
    chef2.object->transform()->SetRotation(engine::Quat::LookRotation({0.0f, 0.0f, -1.0f}));
    // The item lies halfway between the chefs at z = 0 and z = 2.4. With detectors looking 1 unit
    // ahead, it is 0.2 from the centre of each on the floor plane.
    ProbeItem* plate = LooseItem("Plate", {0.0f, 0.0f, 1.2f});
    Start();
    EnableGameplay();
    StepFrames(2);
    ASSERT_TRUE(chef1.detector->Interactables().Contains(plate));
    ASSERT_TRUE(chef2.detector->Interactables().Contains(plate));

    Perform("PickUp");
    // The action comes before the physics step of the frame; look right after it.
    world.Input().Dispatch();
    // The chef that picks removes the item from its own set straight away. The other chef knows
    // nothing of the pick and keeps the item until the physics reports the leave.
    EXPECT_FALSE(chef1.detector->Interactables().Contains(plate));
    EXPECT_TRUE(chef2.detector->Interactables().Contains(plate));
    Step(kFrame);  // the disabled collider leaves at this step
    EXPECT_FALSE(chef2.detector->Interactables().Contains(plate));
    Step(kFrame);  // and the next step chooses again
    EXPECT_EQ(chef2.detector->CurrentInteractable(), nullptr);
}

TEST_F(InteractableControllerTest, APivotThatIsNotAuthoredIsTheDetectorItself) {
    // The detector sits 1 unit ahead of chef 1: from there the far station is the nearer one.
    ProbeStation* nearChef = Station("NearChef", {-0.9f, 0.0f, 0.9f});
    // On the floor plane NearChef is 1.27 from the chef and 0.91 from the detector, while
    // NearDetector is 1.71 and 0.85. Measuring from the chef would therefore pick the other
    // station.
    ProbeStation* nearDetector = Station("NearDetector", {0.6f, 0.0f, 1.6f});
    chef1.detector->playerPivot = nullptr;
    Start();
    StepFrames(2);
    EXPECT_EQ(chef1.detector->CurrentInteractable(), nearDetector);
    (void)nearChef;
}

}  // namespace
