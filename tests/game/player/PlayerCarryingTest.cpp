/*
 * Checks what a chef does with its hands: picking up, dropping, handing items to stations and
 * taking them back, interacting, and the chopping and cleaning animations. One press does
 * different things depending on whether the chef carries something and on what its detector has
 * chosen, so tests first assert that choice and then press. Presses arrive as input actions, as
 * operations called by name, or as direct calls on the controller. Results are read from the
 * probes' counters, the sounds heard, the vibration count and the parent of the item.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/reflect/OperationRegistry.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/Sink.h"
#include "tests/support/ChefFixture.h"

namespace {

using Stovenic::Appliances::ChoppingBoard;
using Stovenic::Appliances::Sink;
using testsupport::ChefFixture;
using testsupport::Interactable;
using testsupport::IPickable;
using testsupport::kFrame;
using testsupport::PlayerController;
using testsupport::ProbeItem;
using testsupport::ProbeStation;

// Chef 1 stands at the origin facing +Z; its detector looks 1 unit ahead.
class PlayerCarryingTest : public ChefFixture {
  public:
    // A station 1.5 units in front of chef 1, inside its detector.
    ProbeStation* StationInFront(const char* name = "Counter") {
        return Station(name, {0.0f, 0.0f, 1.5f});
    }
    ProbeItem* ItemInFront(const char* name = "Plate") {
        return LooseItem(name, {0.0f, 0.0f, 1.2f});
    }
    // Closes the build, hands control to chef 1 and lets the detectors settle.
    void StartFacing() {
        Start();
        EnableGameplay();
        // The first step lets the physics report what is in the volume, and the second chooses
        // from it.
        StepFrames(2);
    }
    void PickUp() {
        Perform("PickUp");
        StepListening();
    }
    // The string is the registered name of the operation and has to match it letter for letter.
    // ASSERT_TRUE only leaves this helper, so a failed call marks the test as failed but lets it
    // continue.
    void PressPickupForMob() {
        ASSERT_TRUE(engine::OperationRegistry::Call(*chef1.object, "HadlePickupForMob"));
    }
    // As the test of the on-screen buttons shows, this operation picks up and drops in the same
    // way as the PickUp action.
    void PressCutting() { ASSERT_TRUE(engine::OperationRegistry::Call(*chef1.object, "Cutting")); }
    // The cast compares the IPickable part of the item, whose address may differ from that of the
    // item itself. A null item would compare equal to empty hands.
    bool Carries(const ProbeItem* item) const {
        return chef1.controller->CurrentPickable() == static_cast<const IPickable*>(item);
    }
};

TEST_F(PlayerCarryingTest, PickingUpWithNothingInFrontDoesNothing) {
    StartFacing();
    ASSERT_EQ(chef1.detector->CurrentInteractable(), nullptr);
    PickUp();
    EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
    EXPECT_FALSE(chef1.HasPickup());
    EXPECT_TRUE(soundsHeard.empty());
}

TEST_F(PlayerCarryingTest, ALooseItemIsPickedFromTheFloorIntoTheCarryPoint) {
    ProbeItem* plate = ItemInFront();
    StartFacing();
    ASSERT_EQ(chef1.detector->CurrentInteractable(), plate);
    // Turned on purpose, so that the rotation check at the end proves a reset. A 30 degree turn
    // has w = cos 15 = 0.97, and only an unturned item has w = 1.
    plate->transform()->SetRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));

    PickUp();
    EXPECT_TRUE(Carries(plate));
    EXPECT_EQ(plate->pickCount, 1);
    // Taken out of the set by the pick itself, so the chef cannot choose the item it is holding.
    EXPECT_FALSE(chef1.detector->Interactables().Contains(plate));
    EXPECT_TRUE(chef1.HasPickup());
    EXPECT_EQ(SoundCount(pickupClip), 1);
    EXPECT_EQ(world.Vibration().TotalRequested(), 1);  // a short buzz on phones
    EXPECT_EQ(plate->transform()->Parent(), chef1.slot);
    // Placed before the frame's physics could move anything.
    EXPECT_EQ(plate->transform()->LocalPosition().x, 0.0f);
    EXPECT_NEAR(plate->transform()->LocalPosition().z, 0.0f, 1e-6f);
    EXPECT_EQ(plate->transform()->Rotation().w, 1.0f);
}

TEST_F(PlayerCarryingTest, ACarriedItemDroppedOnTheFloorFallsRestsAndIsFoundAgain) {
    ProbeItem* plate = ItemInFront();
    StartFacing();
    PickUp();
    StepFrames(2);
    // With the item in the hands nothing is left to choose, so the next press has to mean a drop
    // on the floor.
    ASSERT_EQ(chef1.detector->CurrentInteractable(), nullptr);

    PickUp();
    EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
    EXPECT_FALSE(chef1.HasPickup());
    EXPECT_EQ(SoundCount(dropClip), 1);
    EXPECT_EQ(plate->dropCount, 1);
    EXPECT_EQ(plate->transform()->Parent(), nullptr);

    // Leaves enough time for the item to fall from the carry point, come to rest and be reported
    // to the detector again.
    RunSeconds(1.5f);
    // Resting on the floor (its half size is 0.2) and found by the detector again.
    EXPECT_NEAR(plate->transform()->Position().y, 0.2f, 1e-3f);
    EXPECT_EQ(plate->GetComponent<engine::Rigidbody>()->velocity.Length(), 0.0f);
    EXPECT_EQ(chef1.detector->CurrentInteractable(), plate);
}

TEST_F(PlayerCarryingTest, HoldingAnItemInFrontOfALooseItemDropsItWithoutCombining) {
    ProbeItem* carried = ItemInFront("Carried");
    // Parked far away at first, so that the first press can only take the carried item.
    ProbeItem* other = LooseItem("Other", {8.0f, 0.0f, 8.0f});
    StartFacing();
    PickUp();
    ASSERT_TRUE(Carries(carried));
    // A height of 0.2 is the item's half size, so it already rests on the floor and does not fall
    // while the detector settles.
    other->transform()->SetPosition({0.0f, 0.2f, 1.2f});
    StepFrames(2);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), other);

    PickUp();
    EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
    EXPECT_EQ(carried->dropCount, 1);
    EXPECT_EQ(SoundCount(dropClip), 1);
    // Neither picked nor given a parent: an item on the floor is no place to put another one, so
    // the press is an ordinary drop.
    EXPECT_EQ(other->pickCount, 0);
    EXPECT_EQ(other->transform()->Parent(), nullptr);
}

TEST_F(PlayerCarryingTest, AStationThatAcceptsTakesTheItemWithTheDropSound) {
    ProbeItem* plate = ItemInFront();
    // The counter stands behind the plate, at 2.2 against 1.2, so the plate is chosen first. Once
    // it is in the hands the counter becomes the nearest.
    ProbeStation* counter = Station("Counter", {0.0f, 0.0f, 2.2f});
    StartFacing();
    PickUp();
    ASSERT_TRUE(Carries(plate));
    StepFrames(2);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), counter);

    PickUp();
    EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
    EXPECT_EQ(counter->Held(), plate);
    EXPECT_EQ(plate->transform()->Parent(), counter->Slot());
    EXPECT_FALSE(chef1.HasPickup());
    EXPECT_EQ(SoundCount(dropClip), 1);
    // The station took the item into its slot, so the item's own drop, which would put it on the
    // floor, must not run.
    EXPECT_EQ(plate->dropCount, 0);
}

TEST_F(PlayerCarryingTest, AStationThatRefusesLeavesTheItemInTheHandsSilently) {
    ProbeItem* plate = ItemInFront();
    ProbeStation* counter = Station("Counter", {0.0f, 0.0f, 2.2f});
    counter->accepts = false;
    StartFacing();
    PickUp();
    StepFrames(2);
    ASSERT_EQ(chef1.detector->CurrentInteractable(), counter);
    // The pick-up has already made a sound, so the list is cleared to let the check below speak
    // for the refused press alone.
    soundsHeard.clear();

    PickUp();
    EXPECT_TRUE(Carries(plate));
    EXPECT_TRUE(chef1.HasPickup());
    EXPECT_TRUE(soundsHeard.empty());
    EXPECT_EQ(plate->transform()->Parent(), chef1.slot);
}

TEST_F(PlayerCarryingTest, AnItemOnAStationIsHandedOutWithoutPick) {
    ProbeStation* counter = StationInFront();
    ProbeItem* plate = LooseItem("Plate", {10.0f, 0.0f, 10.0f});
    StartFacing();
    // Puts the plate in its picked state before it goes into the slot, as if a chef had brought
    // it. This is the one pick counted below.
    plate->Pick();
    ASSERT_TRUE(counter->TryToDropIntoSlot(plate));
    ASSERT_EQ(chef1.detector->CurrentInteractable(), counter);

    PickUp();
    EXPECT_TRUE(Carries(plate));
    EXPECT_EQ(counter->Held(), nullptr);
    // A plate in a slot is already in its picked state, so handing it out must not pick it again.
    // The sound and the buzz still come from the chef.
    EXPECT_EQ(plate->pickCount, 1);  // only the one of the set-up
    EXPECT_EQ(plate->transform()->Parent(), chef1.slot);
    EXPECT_TRUE(chef1.HasPickup());
    EXPECT_EQ(SoundCount(pickupClip), 1);
    EXPECT_EQ(world.Vibration().TotalRequested(), 1);
}

TEST_F(PlayerCarryingTest, AnEmptyStationGivesNothingAndNoSound) {
    ProbeStation* counter = StationInFront();
    StartFacing();
    ASSERT_EQ(chef1.detector->CurrentInteractable(), counter);
    PickUp();
    EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
    EXPECT_FALSE(chef1.HasPickup());
    EXPECT_TRUE(soundsHeard.empty());
    // The feedback depends on getting an item, not on the press.
    EXPECT_EQ(world.Vibration().TotalRequested(), 0);
}

TEST_F(PlayerCarryingTest, TheOnScreenPickUpButtonsActLikeTheActionAndOnlyOneLogsItsDrop) {
    struct Case {
        const char* name;
        // TEST_F bodies belong to a derived class, where C++ lets an address be taken through the
        // base's name only for public members. That is why the helpers of this fixture are not
        // protected.
        void (PlayerCarryingTest::*press)();
        int logLines;
    };
    const Case cases[] = {
        {"HadlePickupForMob", &PlayerCarryingTest::PressPickupForMob, 1},
        {"Cutting", &PlayerCarryingTest::PressCutting, 0},
        {"PickUp action", &PlayerCarryingTest::PickUp, 0},
    };
    std::vector<ProbeItem*> plates;
    // The plates wait at x = 20, 24 and 28, too far apart to touch and far outside both detectors,
    // and are brought in one at a time.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        plates.push_back(LooseItem("Plate" + std::to_string(i), {20.0f + 4.0f * i, 0.0f, 20.0f}));
    StartFacing();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ProbeItem* plate = plates[i];
        plate->transform()->SetPosition({0.0f, 0.2f, 1.2f});
        StepFrames(2);
        ASSERT_EQ(chef1.detector->CurrentInteractable(), plate);
        // Cleared for each case, so that the line count covers only this case's two presses.
        log.Clear();

        (this->*c.press)();
        ASSERT_TRUE(Carries(plate));
        EXPECT_EQ(log.Count("Current Pick 4"), 0);  // not on the pick-up path
        (this->*c.press)();
        EXPECT_EQ(chef1.controller->CurrentPickable(), nullptr);
        EXPECT_EQ(plate->dropCount, 1);
        EXPECT_EQ(log.Count("Current Pick 4"), c.logLines);
        // A dropped plate would otherwise be chosen again and compete with the plate of the next
        // case.
        plate->transform()->SetPosition({-30.0f, 0.2f, -30.0f});  // out of the way
        StepFrames(2);
    }
}

TEST_F(PlayerCarryingTest, InteractInBothFormsWorksAtTheFacedStationOnly) {
    ProbeStation* counter = StationInFront();
    StartFacing();
    Perform("Interact");
    Step(kFrame);
    EXPECT_EQ(counter->interactCount, 1);
    EXPECT_EQ(counter->LastInteractor(), chef1.controller);

    // The on-screen operation acts at once, without a frame step, and adds to the same counter:
    // one from the action and one from here makes two.
    ASSERT_TRUE(engine::OperationRegistry::Call(*chef1.object, "HandleInteract"));
    EXPECT_EQ(counter->interactCount, 2);

    // The second chef faces nothing: its button does nothing, and nothing breaks.
    chef2.controller->HandleInteract();
    EXPECT_EQ(counter->interactCount, 2);
}

TEST_F(PlayerCarryingTest, OnScreenOperationsActOnTheInactiveChefToo) {
    ProbeStation* counter = Station("Counter", {0.0f, 0.0f, -4.5f});  // in front of chef 2
    StartFacing();
    ASSERT_FALSE(chef2.controller->IsActive());
    ASSERT_EQ(chef2.detector->CurrentInteractable(), counter);
    // A direct call does not pass through the action subscriptions, so it works although this chef
    // is inactive.
    chef2.controller->HandleInteract();
    EXPECT_EQ(counter->LastInteractor(), chef2.controller);
    // The inactive chef's actions are not subscribed.
    Perform("Interact");
    Step(kFrame);
    // Still the one from the call above. The first chef does hear the action but faces no station,
    // and the second faces one but does not hear it.
    EXPECT_EQ(counter->interactCount, 1);
}

TEST_F(PlayerCarryingTest, ChopTogglesTheAnimationAndKnifeUnlessTaggedDeactive) {
    StartFacing();
    ASSERT_FALSE(chef1.knife->gameObject()->ActiveSelf());  // hidden at creation
    // Called twice, the same operation starts and then stops, with the knife following the
    // animation each time.
    chef1.controller->Chop();
    EXPECT_TRUE(chef1.IsChopping());
    EXPECT_TRUE(chef1.knife->gameObject()->ActiveSelf());
    chef1.controller->Chop();
    EXPECT_FALSE(chef1.IsChopping());
    EXPECT_FALSE(chef1.knife->gameObject()->ActiveSelf());

    // The tag is read from the chef's own object. The operation is still found, so the call
    // returns true, but neither the animation nor the flag changes.
    chef2.object->SetTag("deactive");
    ASSERT_TRUE(engine::OperationRegistry::Call(*chef2.object, "Chop"));
    EXPECT_FALSE(chef2.IsChopping());
    EXPECT_FALSE(chef2.controller->chooping);
}

TEST_F(PlayerCarryingTest, StationEventsMoveOnlyTheNamedChef) {
    StartFacing();
    // The events are static and reach both chefs, so each has to compare the argument with itself
    // before it reacts.
    ChoppingBoard::OnChoppingStart.Raise(chef2.controller);
    EXPECT_FALSE(chef1.IsChopping());
    EXPECT_FALSE(chef1.knife->gameObject()->ActiveSelf());
    EXPECT_TRUE(chef2.IsChopping());
    EXPECT_TRUE(chef2.knife->gameObject()->ActiveSelf());
    // Null names no chef, so it must not be taken as a stop for everyone.
    ChoppingBoard::OnChoppingStop.Raise(nullptr);
    EXPECT_TRUE(chef2.IsChopping());
    ChoppingBoard::OnChoppingStop.Raise(chef2.controller);
    EXPECT_FALSE(chef2.IsChopping());
    EXPECT_FALSE(chef2.knife->gameObject()->ActiveSelf());

    Sink::OnCleanStart.Raise(chef1.controller);
    EXPECT_TRUE(chef1.IsCleaning());
    EXPECT_FALSE(chef2.IsCleaning());
    Sink::OnCleanStop.Raise(chef1.controller);
    EXPECT_FALSE(chef1.IsCleaning());
}

TEST_F(PlayerCarryingTest, ADisabledChefNoLongerListensToTheStations) {
    StartFacing();
    // Disabling takes away the subscriptions to the station events and enabling restores them, so
    // the same event is raised once in each state.
    chef1.controller->SetEnabled(false);
    ChoppingBoard::OnChoppingStart.Raise(chef1.controller);
    EXPECT_FALSE(chef1.IsChopping());
    chef1.controller->SetEnabled(true);
    ChoppingBoard::OnChoppingStart.Raise(chef1.controller);
    EXPECT_TRUE(chef1.IsChopping());
}

}  // namespace
