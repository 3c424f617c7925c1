/*
 * Drives one sink with fake avatars and simulated frames, and checks where dirty plates land, in
 * what order and how fast they are washed, and what interrupts the work. A typical test drops a
 * pile with DropPileOnSink, starts washing with Interact and advances time with Tick, RunSeconds
 * or RunUntil. ToggleHighlightOff plays the part of an avatar turning away. The start and stop
 * events gather in two logs that are not reset within a test, so an expected count includes the
 * earlier events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class SinkTest : public StationFixture {
  protected:
    // The avatars and event logs have member initialisers, so they already exist when this body
    // makes the sink and the tray.
    SinkTest() {
        sink = MakeSink();
        tray = MakeTray({0.0f, 0.0f, 5.0f});
        Tick();
    }

    // Returns plates to the tray as the game manager does and carries the pile to the sink.
    std::vector<Plate*> DropPileOnSink(int count) {
        std::vector<Plate*> pile;
        for (int i = 0; i < count; ++i) {
            pile.push_back(MakeDirtyPlate());
            tray->AddDirtyPlate(pile.back());
        }
        // These are EXPECT and not ASSERT because a fatal assertion can only be used in a function
        // returning void. A failed hand-over is reported, but the test goes on with the plates
        // still elsewhere.
        EXPECT_TRUE(chef.TakeFrom(tray));
        EXPECT_TRUE(chef.PutDownOn(sink));
        return pile;
    }

    engine::Transform* DirtySlot(int i) const { return sink->dirtySlots[i].Get(); }

    Sink* sink = nullptr;
    DishTray* tray = nullptr;
    FakeAvatar chef{scene(), "Chef"};
    FakeAvatar helper{scene(), "Helper"};
    AvatarEventLog starts{Sink::OnCleanStart};
    AvatarEventLog stops{Sink::OnCleanStop};
};

// Plates are dealt from the top of the pile, and the last slot takes whatever is left over. With
// four plates, pile[3] goes to slot 0, pile[2] to slot 1, and both pile[1] and pile[0] share slot
// 2 at the same position.
TEST_F(SinkTest, APileOfFourLandsInDirtySlotsZeroOneTwoTwoTopPlateFirst) {
    std::vector<Plate*> pile = DropPileOnSink(4);  // pile[0] is the bottom, the dropped one
    EXPECT_TRUE(chef.HandsEmpty());
    EXPECT_EQ(ParentOf(pile[3]), DirtySlot(0));
    EXPECT_EQ(ParentOf(pile[2]), DirtySlot(1));
    EXPECT_EQ(ParentOf(pile[1]), DirtySlot(2));
    EXPECT_EQ(ParentOf(pile[0]), DirtySlot(2));
    EXPECT_EQ(PositionOf(pile[1]), DirtySlot(2)->Position());
    EXPECT_EQ(PositionOf(pile[0]), DirtySlot(2)->Position());
    const engine::Quat placeRotation = DirtySlot(0)->Rotation();
    EXPECT_FLOAT_EQ(pile[3]->transform()->Rotation().y, placeRotation.y);  // the place's turn
    // The dropped plate is on top of the dirty stack: it is washed first.
    ASSERT_EQ(sink->DirtyPlates().size(), 4u);
    EXPECT_EQ(sink->DirtyPlates().back().Get(), pile[0]);
    EXPECT_EQ(sink->DirtyPlates().front().Get(), pile[3]);
}

TEST_F(SinkTest, OneInteractWashesTheWholeStackBottomPlateUpAboutThreeSecondsEach) {
    std::vector<Plate*> pile = DropPileOnSink(4);
    chef.Interact(sink);
    EXPECT_TRUE(Shown(sink->slider.Get()));

    std::vector<Plate*> washedOrder;
    std::vector<double> washedAt;
    const double start = world.Time().time;
    // The limit of 832 frames is 13 s at 64 frames a second, one second more than four plates
    // need, so a stalled wash ends the loop instead of hanging the test.
    for (int frame = 0; frame < 64 * 13 && washedOrder.size() < 4; ++frame) {
        Tick();
        for (Plate* plate : pile)
            if (plate->IsClean() &&
                std::find(washedOrder.begin(), washedOrder.end(), plate) == washedOrder.end()) {
                // A plate is recorded only in the first frame it is seen clean, which gives both
                // the order and the moment.
                washedOrder.push_back(plate);
                washedAt.push_back(world.Time().time - start);
            }
    }
    ASSERT_EQ(washedOrder, (std::vector<Plate*>{pile[0], pile[1], pile[2], pile[3]}));
    // The next plate begins in the frame the last one ends, so they come about 3 s apart.
    for (std::size_t i = 0; i < washedAt.size(); ++i) {
        SCOPED_TRACE(i);
        const double previous = i == 0 ? 0.0 : washedAt[i - 1];
        EXPECT_NEAR(washedAt[i] - previous, 3.0, 2 * kFrame);
    }
    EXPECT_EQ(starts.Count(), 4u);  // once per plate
    EXPECT_EQ(stops.Count(), 1u);   // when the last is done
    for (PlayerController* avatar : starts.avatars) EXPECT_EQ(avatar, chef.Controller());
    EXPECT_EQ(stops.Last(), chef.Controller());
    EXPECT_FALSE(Shown(sink->slider.Get()));
    EXPECT_FALSE(sink->HasUnfinishedPlate());

    // One visual stack above the sink's slot, every plate a child of that slot.
    for (Plate* plate : pile) EXPECT_EQ(ParentOf(plate), sink->Slot());
    EXPECT_EQ(PositionOf(pile[0]), sink->Slot()->Position());
    // The parent is the sink's slot for every plate, but the height comes from the slot of the
    // plate below, so the stack grows without nesting the transforms.
    EXPECT_EQ(PositionOf(pile[1]), pile[0]->Slot()->Position());
    EXPECT_EQ(PositionOf(pile[3]), pile[2]->Slot()->Position());

    // Taking needs empty hands and yields the most recently washed plate.
    Plate* spare = MakePlate();
    helper.Give(spare);
    // The argument is what the asking avatar already holds; a plate in hand means nothing is
    // handed out and the clean stack stays whole for the next step.
    EXPECT_EQ(sink->TryToPickUpFromSlot(spare), nullptr);
    EXPECT_TRUE(chef.TakeFrom(sink));
    EXPECT_EQ(chef.Held(), pile[3]);
    EXPECT_EQ(sink->CleanPlates().size(), 3u);
}

TEST_F(SinkTest, TurningAwayAfterTwoSecondsAndComingBackFinishesThePlateASecondLater) {
    std::vector<Plate*> pile = DropPileOnSink(1);
    chef.Interact(sink);
    RunSeconds(2.0);
    sink->ToggleHighlightOff();
    EXPECT_EQ(stops.Count(), 1u);
    EXPECT_FALSE(Shown(sink->slider.Get()));
    EXPECT_TRUE(sink->HasUnfinishedPlate());
    const float progress = sink->CurrentCleaningTime();
    // Four seconds exceed a whole wash, so a routine that had kept running would have cleaned the
    // plate by now.
    RunSeconds(4.0);
    EXPECT_EQ(sink->CurrentCleaningTime(), progress);
    EXPECT_FALSE(pile[0]->IsClean());

    chef.Interact(sink);
    EXPECT_EQ(starts.Count(), 2u);
    EXPECT_TRUE(Shown(sink->slider.Get()));
    // Two of the three seconds were kept, so one remains. The check first stops three frames short
    // of it, then runs those three; starting again from zero would fail the second check.
    RunSeconds(1.0 - 3 * kFrame);
    EXPECT_FALSE(pile[0]->IsClean());
    RunSeconds(3 * kFrame);
    EXPECT_TRUE(pile[0]->IsClean());
}

TEST_F(SinkTest, APlateInterruptedJustAsItWasDoneFinishesOnResumeAndTheNextCanStillBeStopped) {
    std::vector<Plate*> pile = DropPileOnSink(2);
    chef.Interact(sink);  // its first step already adds one frame
    // One frame from Interact plus 191 ticks makes 192 frames, which is 3 s at 64 frames a second.
    // The plate is only marked clean in the step after the time is full, and the interruption has
    // to fall into that gap.
    Tick(191);            // the last step reached the full 3 s and waits for the next frame
    ASSERT_EQ(sink->CurrentCleaningTime(), Sink::CleaningTime);
    ASSERT_FALSE(pile[0]->IsClean());
    sink->ToggleHighlightOff();

    chef.Interact(sink);  // finishes the first plate at once and begins the second
    EXPECT_TRUE(pile[0]->IsClean());
    EXPECT_TRUE(sink->HasUnfinishedPlate());
    // The second plate was begun inside the Interact call itself, so this must stop the washing
    // that is running now, not the one that just ended.
    sink->ToggleHighlightOff();
    RunSeconds(4.0);
    EXPECT_FALSE(pile[1]->IsClean());  // the second plate's washing was really interrupted
    chef.Interact(sink);
    ASSERT_TRUE(RunUntil([&] { return pile[1]->IsClean(); }, 3.1));
}

TEST_F(SinkTest, InteractingWhileWashingRestartsTheRoutineWithoutLosingProgress) {
    std::vector<Plate*> pile = DropPileOnSink(1);
    chef.Interact(sink);
    RunSeconds(1.5);
    const float progress = sink->CurrentCleaningTime();
    // Interacting again first ends the running wash and then begins a new one, hence one stop and
    // two starts for a single plate.
    chef.Interact(sink);
    EXPECT_EQ(stops.Count(), 1u);
    EXPECT_EQ(starts.Count(), 2u);
    EXPECT_GE(sink->CurrentCleaningTime(), progress);
    // Half of the 3 s is already done, so 1.6 s is enough only if the progress survived the
    // restart.
    ASSERT_TRUE(RunUntil([&] { return pile[0]->IsClean(); }, 1.6));
}

TEST_F(SinkTest, ASecondAvatarTakingOverTheWashingEndsTheFirstOnesWashing) {
    DropPileOnSink(2);
    chef.Interact(sink);
    RunSeconds(1.0);
    helper.Interact(sink);
    // The stop must name the avatar who was washing, even though the helper's Interact caused it.
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.Last(), chef.Controller());
    ASSERT_EQ(starts.Count(), 2u);
    EXPECT_EQ(starts.Last(), helper.Controller());
    // Two plates need 6 s and one second is done, so the helper finishes both within this time and
    // the second stop is the regular one.
    RunSeconds(6.0);
    ASSERT_EQ(stops.Count(), 2u);
    EXPECT_EQ(stops.Last(), helper.Controller());
}

TEST_F(SinkTest, AnotherAvatarTurningAwayInterruptsTheWashing) {
    std::vector<Plate*> pile = DropPileOnSink(1);
    chef.Interact(sink);
    RunSeconds(1.0);
    // The call carries no avatar, so the sink cannot tell who turned away and stops the washing
    // whoever it was.
    sink->ToggleHighlightOff();  // the helper walked past
    EXPECT_EQ(stops.Last(), chef.Controller());
    RunSeconds(3.0);
    EXPECT_FALSE(pile[0]->IsClean());
}

TEST_F(SinkTest, AnIdleSinkLosingItsHighlightStillSaysStopAndAnEmptySinkOnlyRecordsTheAvatar) {
    sink->ToggleHighlightOff();
    EXPECT_EQ(stops.Count(), 1u);
    // Nobody has interacted yet, so the event carries null; listeners have to cope with that.
    EXPECT_EQ(stops.Last(), nullptr);
    chef.Interact(sink);
    EXPECT_EQ(starts.Count(), 0u);
    sink->ToggleHighlightOff();
    // No washing started, yet the sink remembered the chef from the Interact call and names him in
    // the next stop.
    EXPECT_EQ(stops.Last(), chef.Controller());
}

TEST_F(SinkTest, WashingStandsStillWhileTheGameIsPaused) {
    std::vector<Plate*> pile = DropPileOnSink(1);
    chef.Interact(sink);
    RunSeconds(1.0);
    const float progress = sink->CurrentCleaningTime();
    world.SetTimeScale(0.0f);
    // Frames go on running here while scaled time stands still, so washing that counted frames or
    // unscaled time would finish.
    RunSeconds(10.0);
    EXPECT_EQ(sink->CurrentCleaningTime(), progress);
    EXPECT_FALSE(pile[0]->IsClean());
    world.SetTimeScale(1.0f);
    ASSERT_TRUE(RunUntil([&] { return pile[0]->IsClean(); }, 2.1));
}

TEST_F(SinkTest, RefusesEverythingButAnEmptyDirtyPlate) {
    struct Offer {
        const char* what;
        IPickable* item;
    };
    const Offer offers[] = {
        {"nothing", nullptr},
        {"a clean plate", MakePlate()},
        {"a dirty plate with food",
         [this] {
             // Soup is put on first and the plate is dirtied afterwards, which gives a plate
             // refused for its food although it is dirty.
             Plate* plate = MakeSoupPlate();
             plate->SetDirty();
             return plate;
         }()},
        {"a clean plate with food", MakeSoupPlate()},
        {"a pot", MakePot()},
        {"an ingredient", MakeIngredient(IngredientType::Onion)},
        {"an extinguisher", MakeExtinguisher()},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.what);
        EXPECT_FALSE(sink->TryToDropIntoSlot(offer.item));
    }
    EXPECT_TRUE(sink->DirtyPlates().empty());
    // The same sink accepts a proper plate straight after the refusals, so they were due to the
    // items and not to the state of the sink.
    EXPECT_TRUE(sink->TryToDropIntoSlot(MakeDirtyPlate()));
}

}  // namespace
