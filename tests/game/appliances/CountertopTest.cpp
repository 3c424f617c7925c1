/*
 * Checks how a countertop treats drops and pick-ups. An empty counter takes the item itself, while
 * an occupied one leaves the decision to the item it holds and keeps that item in place. A table
 * of held and arriving items covers the combinations, played by separate avatars that set up, drop
 * and take back. The remaining tests cover the counter's log lines, its highlight and the fact
 * that it does not heat a pot.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

// Names for items rather than items, because the table below is built without a fixture, and only
// a fixture's scene can create the real ones. Make turns a name into an object once the test runs.
enum class Item {
    Nothing,
    ProcessedTomato,
    RawTomato,
    EmptyPlate,
    SoupPlate,
    EmptyPot,
    FinishedPot,
    Extinguisher,
};

// One row of what a counter does with a drop, by what it holds and what arrives.
struct PassThrough {
    // Also becomes part of the GoogleTest name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    Item holds;
    Item arrives;
    // True only when the arriving item leaves the avatar's hands. A pour from or onto a carried
    // plate or pot answers false even when it succeeds.
    bool answer;
    int heldContentsAfter;      // ingredients in the held plate or pot afterwards; -1: not one
    int arrivingContentsAfter;  // the same for the arriving item
    // With nullptr the log is not checked at all, so such a row does not promise silence.
    const char* message;        // a line the held item writes, or nullptr
};

// Prints the row's name in failure output; GoogleTest looks it up in the namespace of PassThrough.
void PrintTo(const PassThrough& row, std::ostream* os) { *os << row.name; }

class CountertopTest : public StationFixture, public ::testing::WithParamInterface<PassThrough> {
  protected:
    CountertopTest() {
        counter = MakeCounter();
        Tick();
    }

    // Builds a fresh item per call; Nothing gives null, which the test reads as an empty counter.
    IPickable* Make(Item item) {
        switch (item) {
            case Item::Nothing:
                return nullptr;
            case Item::ProcessedTomato:
                return MakeProcessed(IngredientType::Tomato);
            case Item::RawTomato:
                return MakeIngredient(IngredientType::Tomato);
            case Item::EmptyPlate:
                return MakePlate();
            case Item::SoupPlate:
                return MakeSoupPlate();
            case Item::EmptyPot:
                return MakePot();
            case Item::FinishedPot: {
                CookingPot* pot = MakePot();
                pot->TryToDropIntoSlot(MakeSoupPlate());  // a plate's soup poured back
                // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be
                // used in a function that returns a pointer.
                EXPECT_TRUE(pot->IsCookFinished());
                return pot;
            }
            case Item::Extinguisher:
                return MakeExtinguisher();
        }
        // Not reached for any listed Item; it gives the function a return value on the path after
        // the switch.
        return nullptr;
    }

    // Sorts items by their real type: 0 means an empty plate or pot, -1 something that cannot hold
    // ingredients. Null also gives -1, because dynamic_cast passes null through.
    static int Contents(IPickable* item) {
        if (auto* plate = dynamic_cast<Plate*>(item))
            return static_cast<int>(plate->Ingredients().size());
        if (auto* pot = dynamic_cast<CookingPot*>(item))
            return static_cast<int>(pot->Ingredients().size());
        return -1;
    }

    Countertop* counter = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_P(CountertopTest, PassesDropsToWhatItHolds) {
    const PassThrough& row = GetParam();
    IPickable* held = Make(row.holds);
    if (held) {
        // A separate avatar places the held item, so the chef's hands are free for the arriving
        // one.
        FakeAvatar setter{scene(), "Setter"};
        setter.Give(held);
        ASSERT_TRUE(setter.PutDownOn(counter));
    }
    IPickable* arriving = Make(row.arrives);
    chef.Give(arriving);
    // Cleared after the setup, whose own drop on the counter writes lines too.
    log.Clear();

    EXPECT_EQ(chef.PutDownOn(counter), row.answer);
    EXPECT_EQ(chef.HandsEmpty(), row.answer);
    // With something held, the counter must not swap or move it. With an empty counter the
    // arriving item must land on the slot, at its position and without rotation.
    if (held) {
        EXPECT_EQ(Contents(held), row.heldContentsAfter);
        EXPECT_EQ(ParentOf(held), counter->Slot());  // the held item stays put
    } else if (row.answer) {
        EXPECT_EQ(ParentOf(arriving), counter->Slot());
        EXPECT_EQ(PositionOf(arriving), counter->Slot()->Position());
        EXPECT_EQ(arriving->gameObject()->transform()->Rotation(), engine::Quat::Identity());
    }
    EXPECT_EQ(Contents(arriving), row.arrivingContentsAfter);
    if (row.message) {
        EXPECT_EQ(log.Count(row.message), 1) << row.message;
    }

    // Whatever happened, the counter hands back what it held (or what it took).
    IPickable* expectedBack = held ? held : (row.answer ? arriving : nullptr);
    // A new avatar is needed because the chef still carries the arriving item after every row that
    // answers false.
    FakeAvatar taker{scene(), "Taker"};
    taker.TakeFrom(counter);
    EXPECT_EQ(taker.Held(), expectedBack);
}

// The two numbers show which way a soup went: PlateSoupGoesIntoTheEmptyPot ends with 3 held and 0
// arriving, FinishedPotFillsACarriedPlate with 0 and 3. Both answer false, since the carrier keeps
// the plate.
INSTANTIATE_TEST_SUITE_P(
    Counter, CountertopTest,
    ::testing::Values(
        PassThrough{"EmptyTakesAnIngredient", Item::Nothing, Item::ProcessedTomato, true, -1, -1,
                    nullptr},
        PassThrough{"EmptyTakesAPlate", Item::Nothing, Item::SoupPlate, true, -1, 3, nullptr},
        PassThrough{"EmptyTakesAnExtinguisher", Item::Nothing, Item::Extinguisher, true, -1, -1,
                    nullptr},
        PassThrough{"PotTakesAProcessedTomato", Item::EmptyPot, Item::ProcessedTomato, true, 1, -1,
                    nullptr},
        PassThrough{"PotRefusesARawTomato", Item::EmptyPot, Item::RawTomato, false, 0, -1,
                    "[CookingPot] Only accept chopped/processed ingredients"},
        PassThrough{"PlateSoupGoesIntoTheEmptyPot", Item::EmptyPot, Item::SoupPlate, false, 3, 0,
                    nullptr},
        PassThrough{"FinishedPotFillsACarriedPlate", Item::FinishedPot, Item::EmptyPlate, false, 0,
                    3, nullptr},
        PassThrough{"CarriedFinishedPotFillsThePlate", Item::EmptyPlate, Item::FinishedPot, false,
                    3, 0, nullptr},
        PassThrough{"CarriedPlateFillsThePlate", Item::EmptyPlate, Item::SoupPlate, false, 3, 0,
                    nullptr},
        PassThrough{"PlateRefusesAnIngredient", Item::EmptyPlate, Item::ProcessedTomato, false, 0,
                    -1, "[Plate] Trying to dropping Ingredient into Plate! Not implemented"},
        PassThrough{"IngredientRefusesAPlate", Item::ProcessedTomato, Item::EmptyPlate, false, -1,
                    0, nullptr},
        PassThrough{"IngredientRefusesAnIngredient", Item::ProcessedTomato, Item::RawTomato, false,
                    -1, -1, nullptr},
        PassThrough{"ExtinguisherRefusesAnIngredient", Item::Extinguisher, Item::ProcessedTomato,
                    false, -1, -1, nullptr},
        PassThrough{"ExtinguisherRefusesAPlate", Item::Extinguisher, Item::SoupPlate, false, -1, 3,
                    nullptr}),
    [](const ::testing::TestParamInfo<PassThrough>& info) { return std::string(info.param.name); });

// The same counter and chef without a table row, for tests that follow one sequence of steps.
class CountertopLogTest : public StationFixture {
  protected:
    CountertopLogTest() {
        counter = MakeCounter();
        Tick();
    }
    Countertop* counter = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(CountertopLogTest, WritesItsThreeLinesOnEveryCallWhateverTheOutcome) {
    log.Clear();
    chef.Give(MakePlate());
    ASSERT_TRUE(chef.PutDownOn(counter));  // empty counter: "Drop", then "drop 2"
    // The refused extinguisher stays with the helper, which leaves the chef's hands empty for the
    // pick-up that follows.
    FakeAvatar helper{scene(), "Helper"};
    helper.Give(MakeExtinguisher());
    EXPECT_FALSE(helper.PutDownOn(counter));  // the plate does not take it: "Drop" only
    EXPECT_TRUE(chef.TakeFrom(counter));      // "pickup"
    EXPECT_EQ(counter->TryToPickUpFromSlot(nullptr), nullptr);  // "pickup", nothing there

    // Both drops write "Drop", but only the accepted one goes on to "drop 2"; both pick-ups write
    // "pickup", even the one that finds nothing.
    EXPECT_EQ(log.Count("Drop"), 2);
    EXPECT_EQ(log.Count("drop 2"), 1);
    EXPECT_EQ(log.Count("pickup"), 2);
    // Checks the level of each known line. Lines with other texts pass unchecked, and the trace
    // names the line that failed.
    for (const auto& line : log.Entries()) {
        SCOPED_TRACE(line.text);
        if (line.text == "Drop") {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
        } else if (line.text == "drop 2" || line.text == "pickup") {
            EXPECT_EQ(line.level, engine::LogLevel::Info);
        }
    }
}

TEST_F(CountertopLogTest, LightsWhatStandsOnItAndSwitchesItOffWhenItIsTaken) {
    Plate* plate = MakePlate();
    chef.Give(plate);
    ASSERT_TRUE(chef.PutDownOn(counter));
    auto* plateRenderer = plate->GetComponent<engine::MeshRenderer>();
    auto* counterRenderer = counter->GetComponent<engine::MeshRenderer>();

    // Switched on after the plate is down, so the counter has to pass the light on to what it
    // holds.
    counter->ToggleHighlightOn();
    EXPECT_TRUE(IsLit(*counterRenderer));
    EXPECT_TRUE(IsLit(*plateRenderer));
    ASSERT_TRUE(chef.TakeFrom(counter));
    EXPECT_FALSE(IsLit(*plateRenderer));  // off before the chef carries it
    // Taking the plate ends only the plate's light; the counter stays highlighted itself.
    EXPECT_TRUE(IsLit(*counterRenderer));
}

TEST_F(CountertopLogTest, APotOnACounterDoesNotCook) {
    CookingPot* pot = MakePot();
    chef.Give(pot);
    ASSERT_TRUE(chef.PutDownOn(counter));
    // The counter passes each tomato to the pot and so answers true three times, leaving the pot
    // full.
    for (int i = 0; i < 3; ++i) {
        chef.Give(MakeProcessed(IngredientType::Tomato));
        ASSERT_TRUE(chef.PutDownOn(counter));
    }
    // Well beyond the 18 seconds that three tomatoes need on a hob, so a pot that cooked here
    // would be finished by now.
    RunSeconds(30.0);
    EXPECT_FALSE(pot->IsCookFinished());
    EXPECT_FALSE(pot->IsBurned());
}

}  // namespace
