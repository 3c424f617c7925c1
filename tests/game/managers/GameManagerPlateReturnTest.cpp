/*
 * Follows plates from the moment they are handed in until they land on the dish tray. A
 * parameterised test hands in four kinds of plate while a tomato-soup order waits and checks
 * score, emptying and return for each; the timing tests then cover overlapping returns, a paused
 * game and an unset tray. Whether or not an order matches, the plate is emptied, dirtied and
 * parked far away at once, and reaches the tray after three seconds of game time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/ServiceFixture.h"

namespace {

using namespace testsupport;

enum class Handed { TomatoSoup, DirtyTomatoSoup, OnionSoup, Empty };

// What becomes of a plate handed in while one tomato-soup order waits.
struct Return {
    const char* name;
    Handed plate;
    bool matched;
};

void PrintTo(const Return& r, std::ostream* os) { *os << r.name; }

class GameManagerPlateReturnTest : public ServiceFixture,
                                   public ::testing::WithParamInterface<Return> {
  protected:
    // Builds the plate for a case through the fixture's helpers; the dirty variant is the matching
    // soup with only its cleanliness changed, so a refusal can be put down to the dirt.
    Plate* Make(Handed kind) {
        switch (kind) {
            case Handed::TomatoSoup:
                return MakeSoupPlate();
            case Handed::DirtyTomatoSoup: {
                Plate* plate = MakeSoupPlate();
                plate->SetDirty();
                return plate;
            }
            case Handed::OnionSoup: {
                Plate* plate = MakePlate();
                std::vector<Ingredient*> soup;
                for (int i = 0; i < 3; ++i) soup.push_back(MakeProcessed(IngredientType::Onion));
                plate->AddIngredients(soup);
                return plate;
            }
            case Handed::Empty:
                return MakePlate();
        }
        // Not reached for the four listed kinds; it gives the function a return value after a
        // switch that has no default.
        return nullptr;
    }
};

TEST_P(GameManagerPlateReturnTest, EveryPlateComesBackEmptyAndDirtyThreeSecondsLater) {
    const Return& r = GetParam();
    StartLevel();
    // Read after StartLevel, since starting a level sends a score update of its own.
    const std::size_t scoresBefore = scores.Count();
    Plate* plate = Make(r.plate);
    const double handedAt = world.Time().time;
    HandIn(plate);

    EXPECT_EQ(delivered.Count(), r.matched ? 1u : 0u);
    if (r.matched) {
        const int tip = std::get<1>(delivered.Last().args);
        EXPECT_EQ(tip, 6);  // handed in at once: most of the order's time is left
        ASSERT_EQ(scores.Count(), scoresBefore + 1);
        // The score was 0, so 20 for the order plus the tip of 6 gives 26 both as the new total
        // and as the change.
        EXPECT_EQ(scores.Last().args, std::make_tuple(20 + tip, 20 + tip));
    } else {
        EXPECT_EQ(scores.Count(), scoresBefore);  // earns nothing, costs nothing
    }
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_FALSE(plate->IsClean());
    EXPECT_TRUE(plate->gameObject()->ActiveSelf());
    // The plate stays active while it waits; it is out of the kitchen by position, not by being
    // switched off.
    EXPECT_EQ(PositionOf(plate), DeliverCountertop::FarAwayPosition);

    // The limit is half a second too generous on purpose; the next check holds the arrival to
    // within one frame of three seconds.
    ASSERT_TRUE(RunUntil([&] { return OnTray(plate); }, 3.5));
    EXPECT_NEAR(world.Time().time - handedAt, 3.0, kFrame);
    EXPECT_EQ(ParentOf(plate), tray->Slot());
    EXPECT_EQ(PositionOf(plate), tray->Slot()->Position());
    EXPECT_FALSE(plate->IsClean());
}

INSTANTIATE_TEST_SUITE_P(
    HandedIn, GameManagerPlateReturnTest,
    ::testing::Values(Return{"MatchingCleanSoup", Handed::TomatoSoup, true},
                      Return{"DirtyPlateIsNeverMatched", Handed::DirtyTomatoSoup, false},
                      Return{"SoupOfAnotherKind", Handed::OnionSoup, false},
                      Return{"EmptyCleanPlate", Handed::Empty, false}),
    [](const ::testing::TestParamInfo<Return>& info) { return std::string(info.param.name); });

class GameManagerReturnTimingTest : public ServiceFixture {};

TEST_F(GameManagerReturnTimingTest, TwoPlatesHandedInASecondApartReachTheTrayInOrderASecondApart) {
    Plate* first = MakePlate();
    Plate* second = MakePlate();
    HandIn(first);
    const double firstAt = world.Time().time;
    RunSeconds(1.0);
    // Each plate has its own three-second wait: handed in at 0 s and 1 s, they are due at 3 s and
    // 4 s. Were the waits queued one behind the other, the second would arrive at 6 s.
    HandIn(second);

    ASSERT_TRUE(RunUntil([&] { return OnTray(first); }, 3.0));
    EXPECT_NEAR(world.Time().time - firstAt, 3.0, kFrame);
    EXPECT_FALSE(OnTray(second));
    ASSERT_TRUE(RunUntil([&] { return OnTray(second); }, 1.1));
    EXPECT_NEAR(world.Time().time - firstAt, 4.0, kFrame);
    ASSERT_EQ(tray->DirtyPlates().size(), 2u);
    EXPECT_EQ(tray->DirtyPlates()[0].Get(), first);
    EXPECT_EQ(ParentOf(second), first->Slot());  // the second lands on the first
}

TEST_F(GameManagerReturnTimingTest, PendingReturnsStandStillWhileTheGameIsPaused) {
    Plate* plate = MakePlate();
    HandIn(plate);
    RunSeconds(1.0);
    world.SetTimeScale(0.0f);
    // Ten seconds of real time pass with game time stopped. One second had already run, so two are
    // left after the scale goes back to 1, and 2.1 s is enough to see the plate land.
    RunSeconds(10.0);
    EXPECT_FALSE(OnTray(plate));
    world.SetTimeScale(1.0f);
    ASSERT_TRUE(RunUntil([&] { return OnTray(plate); }, 2.1));
}

TEST_F(GameManagerReturnTimingTest, WithoutADishTrayAReturnedPlateIsReportedNotLostSilently) {
    gameManager->dishTray = nullptr;
    Plate* plate = MakePlate();
    HandIn(plate);
    // Past the three-second wait, so the return has been tried and its message logged once.
    RunSeconds(3.5);
    EXPECT_EQ(log.Count("[GameManager] dishTray is not set: a returned plate stays out of the "
                        "kitchen"),
              1);
    EXPECT_FALSE(plate->IsClean());
}

}  // namespace
