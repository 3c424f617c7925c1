#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.h"
#include "tests/support/ServiceFixture.h"

namespace {

using namespace testsupport;

// One tomato soup from the crate to the score, and its plate back through the tray and the sink,
// driven the way one chef does it: pick up, put down and work, at the station it faces.
class RoadOfOneDishTest : public ServiceFixture {
  protected:
    RoadOfOneDishTest() {
        crate = MakeCrate(IngredientType::Tomato, IngredientStatus::Raw, {0.0f, 0.0f, 4.0f});
        board = MakeBoard({1.0f, 0.0f, 4.0f});
        for (int i = 0; i < 3; ++i)
            shelves.push_back(MakeCounter({2.0f + static_cast<float>(i), 0.0f, 4.0f}));
        hob = MakeHob({5.0f, 0.0f, 4.0f}, /*withPot=*/true);
        pot = PotOn(*hob);
        plateCounter = MakeCounter({6.0f, 0.0f, 4.0f});
        sink = MakeSink({-5.0f, 0.0f, 0.0f});
        Plate* plate = MakePlate();
        FakeAvatar setter{scene(), "Setter"};
        setter.Give(plate);
        EXPECT_TRUE(setter.PutDownOn(plateCounter));
        cleanPlate = plate;
        spare = MakePlate();
    }

    // The chef faces a station: its detector lights it and picks it as the nearest one.
    void Face(Interactable* station) {
        if (facing && facing != station) facing->ToggleHighlightOff();
        facing = station;
        if (station) station->ToggleHighlightOn();
    }
    void PickUpAt(Interactable* station) {
        Face(station);
        chef.PickUp(station);
    }
    void WorkAt(Interactable* station) {
        Face(station);
        chef.Interact(station);
    }

    IngredientCrate* crate = nullptr;
    ChoppingBoard* board = nullptr;
    std::vector<Countertop*> shelves;
    Hob* hob = nullptr;
    CookingPot* pot = nullptr;
    Countertop* plateCounter = nullptr;
    Sink* sink = nullptr;
    Plate* cleanPlate = nullptr;
    Plate* spare = nullptr;
    Interactable* facing = nullptr;
    FakeAvatar chef{scene(), "Chef"};
    AvatarEventLog chopStarts{ChoppingBoard::OnChoppingStart};
    AvatarEventLog chopStops{ChoppingBoard::OnChoppingStop};
    AvatarEventLog cleanStarts{Sink::OnCleanStart};
};

TEST_F(RoadOfOneDishTest, FromTheCrateToTheScoreAndThePlateBackThroughTheSink) {
    StartLevel();
    Order* order = std::get<0>(spawned.Last().args);
    ASSERT_EQ(order->Ingredients().size(), 3u);
    const float processTime = Kind(IngredientType::Tomato)->processTime;  // 2 s
    RunSeconds(4.0);  // the chef walks over to the crate

    // Three tomatoes: crate, board, a chop over the processing time, a shelf.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PickUpAt(crate);
        auto* tomato = chef.HeldAs<Ingredient>();
        ASSERT_NE(tomato, nullptr);
        EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
        PickUpAt(board);
        ASSERT_TRUE(chef.HandsEmpty());

        const double chopStart = world.Time().time;
        WorkAt(board);
        double paused = 0.0;
        if (i == 0) {
            // Turning away halfway pauses the chop; working again resumes it.
            RunSeconds(processTime / 2);
            const float progress = board->CurrentProcessTime();
            Face(shelves[i]);
            RunSeconds(2.0);
            paused = 2.0;
            EXPECT_EQ(board->CurrentProcessTime(), progress);
            EXPECT_EQ(tomato->Status(), IngredientStatus::Raw);
            WorkAt(board);
        }
        ASSERT_TRUE(RunUntil([&] { return tomato->Status() == IngredientStatus::Processed; },
                             processTime + 0.1));
        EXPECT_NEAR(world.Time().time - chopStart - paused, processTime, 2 * kFrame);
        PickUpAt(board);
        ASSERT_EQ(chef.Held(), tomato);
        PickUpAt(shelves[i]);
        ASSERT_TRUE(chef.HandsEmpty());
    }
    EXPECT_EQ(crateLid->TriggerCount(IngredientCrate::OpenHash), 3);
    EXPECT_EQ(chopStarts.Count(), 4u);  // three chops, one resumed
    EXPECT_EQ(chopStops.Count(), 7u);   // three ends, the pause, and turning away after each chop
    for (PlayerController* avatar : chopStarts.avatars) EXPECT_EQ(avatar, chef.Controller());

    // Into the pot on the hob in quick succession: 3 x 6 s of cooking.
    const double firstIntoPot = world.Time().time;
    for (Countertop* shelf : shelves) {
        PickUpAt(shelf);
        PickUpAt(hob);
        ASSERT_TRUE(chef.HandsEmpty());
    }
    ASSERT_EQ(pot->Ingredients().size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return pot->IsCookFinished(); }, 18.5));
    EXPECT_NEAR(world.Time().time - firstIntoPot, 18.0, 2 * kFrame);
    const double cooked = world.Time().time;

    // The green check pops up, white smoke rises, the warning comes at 4 s with the first beep
    // just after 4.5 s.
    RunSeconds(0.5);
    EXPECT_EQ(pot->greenCheckPopup->transform()->LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(pot->whiteSmoke->gameObject()->ActiveSelf());
    const long long soundsBefore = SoundsPlayed();
    const long long buzzesBefore = world.Vibration().TotalRequested();
    ASSERT_TRUE(RunUntil([&] { return pot->warningPopup->Enabled(); }, 4.0));
    EXPECT_EQ(world.Vibration().TotalRequested(), buzzesBefore + 1);  // the warning buzzes
    EXPECT_EQ(world.Vibration().Requests(),
              std::vector<int>{Stovenic::Appliances::CookingPot::BurnWarningVibrationMs});
    EXPECT_NEAR(world.Time().time - cooked, 4.0, 2 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return SoundsPlayed() > soundsBefore; }, 1.0));
    EXPECT_NEAR(world.Time().time - cooked, 4.5, 2 * kFrame);

    // Poured onto the clean plate, which the chef keeps.
    PickUpAt(plateCounter);
    ASSERT_EQ(chef.Held(), cleanPlate);
    PickUpAt(hob);
    ASSERT_EQ(chef.Held(), cleanPlate);
    EXPECT_EQ(cleanPlate->Ingredients().size(), 3u);
    EXPECT_TRUE(pot->IsEmpty());
    EXPECT_FALSE(pot->IsBurned());

    // Handed in: matched, 20 plus the tip.
    const std::size_t scoresBefore = scores.Count();
    const long long buzzesBeforeHandIn = world.Vibration().TotalRequested();
    PickUpAt(delivery);
    ASSERT_TRUE(chef.HandsEmpty());
    EXPECT_EQ(world.Vibration().TotalRequested(), buzzesBeforeHandIn + 1);  // the hand-in buzzes
    const double handedAt = world.Time().time;
    ASSERT_EQ(delivered.Count(), 1u);
    EXPECT_EQ(std::get<0>(delivered.Last().args), order);
    const int tip = std::get<1>(delivered.Last().args);
    EXPECT_EQ(tip, 4);  // about a third of the order's 120 s went by
    ASSERT_EQ(scores.Count(), scoresBefore + 1);
    EXPECT_EQ(scores.Last().args, std::make_tuple(20 + tip, 20 + tip));
    EXPECT_EQ(GameManager::Score(), 24);
    EXPECT_TRUE(cleanPlate->IsEmpty());
    EXPECT_FALSE(cleanPlate->IsClean());

    // A second, empty plate handed in one second later follows it onto the tray.
    RunSeconds(1.0);
    HandIn(spare);
    ASSERT_TRUE(RunUntil([&] { return OnTray(cleanPlate); }, 2.5));
    EXPECT_NEAR(world.Time().time - handedAt, 3.0, kFrame);
    ASSERT_TRUE(RunUntil([&] { return OnTray(spare); }, 1.1));
    EXPECT_NEAR(world.Time().time - handedAt, 4.0, kFrame);

    // The pile goes to the sink and is washed plate by plate, bottom plate first, 3 s each.
    PickUpAt(tray);
    ASSERT_EQ(chef.Held(), cleanPlate);
    PickUpAt(sink);
    ASSERT_TRUE(chef.HandsEmpty());
    WorkAt(sink);
    const double washStart = world.Time().time;
    ASSERT_TRUE(RunUntil([&] { return cleanPlate->IsClean(); }, 3.1));
    EXPECT_NEAR(world.Time().time - washStart, 3.0, 2 * kFrame);
    EXPECT_FALSE(spare->IsClean());
    ASSERT_TRUE(RunUntil([&] { return spare->IsClean(); }, 3.1));
    EXPECT_NEAR(world.Time().time - washStart, 6.0, 3 * kFrame);
    EXPECT_EQ(cleanStarts.Count(), 2u);

    // The last washed plate is the first taken, ready for the next soup.
    PickUpAt(sink);
    EXPECT_EQ(chef.Held(), spare);
    EXPECT_TRUE(spare->IsClean());
}

}  // namespace
