/*
 * Dirty plates given to a tray form a chain: the first sits in the tray's slot, each later one in
 * the slot of the plate before it. The tests build piles with AddDirtyPlate and check parents and
 * positions, or let an avatar take the lowest plate, which brings the others along as its
 * children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class DishTrayTest : public StationFixture {
  protected:
    DishTrayTest() {
        tray = MakeTray({2.0f, 0.0f, 0.0f});
        Tick();
    }

    DishTray* tray = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(DishTrayTest, ReturnedPlatesPileUpEachInTheSlotOfThePlateBelow) {
    // The first plate starts at 9, 9, 9, so the position check passes only if the tray really
    // moved it.
    std::vector<Plate*> plates{MakeDirtyPlate({9.0f, 9.0f, 9.0f}), MakeDirtyPlate(),
                               MakeDirtyPlate()};
    for (Plate* plate : plates) tray->AddDirtyPlate(plate);
    EXPECT_EQ(ParentOf(plates[0]), tray->Slot());
    EXPECT_EQ(PositionOf(plates[0]), tray->Slot()->Position());
    EXPECT_EQ(ParentOf(plates[1]), plates[0]->Slot());
    EXPECT_EQ(ParentOf(plates[2]), plates[1]->Slot());
    EXPECT_EQ(PositionOf(plates[2]), plates[1]->Slot()->Position());
    EXPECT_EQ(plates[2]->transform()->Rotation(), engine::Quat::Identity());
}

TEST_F(DishTrayTest, HandsOverTheBottomPlateWithThePileOnItAndIsThenEmpty) {
    std::vector<Plate*> plates{MakeDirtyPlate(), MakeDirtyPlate(), MakeDirtyPlate()};
    for (Plate* plate : plates) tray->AddDirtyPlate(plate);

    EXPECT_EQ(tray->TryToPickUpFromSlot(plates[0]), nullptr);  // full hands take nothing
    ASSERT_TRUE(chef.TakeFrom(tray));
    EXPECT_EQ(chef.Held(), plates[0]);
    EXPECT_TRUE(tray->DirtyPlates().empty());
    // The top plate hangs under the second, and that one under the first, so it follows the hand
    // without being moved itself.
    EXPECT_TRUE(plates[2]->transform()->IsChildOf(chef.CarryPoint()));
    EXPECT_FALSE(chef.TakeFrom(tray));  // the chef's hands are full anyway

    FakeAvatar helper{scene(), "Helper"};
    EXPECT_FALSE(helper.TakeFrom(tray));
    EXPECT_TRUE(helper.HandsEmpty());
}

TEST_F(DishTrayTest, NothingCanBePutOnIt) {
    // A dirty plate is refused as well: a drop is no way onto the pile.
    const IPickable* offers[] = {nullptr, MakeDirtyPlate(), MakePlate(), MakePot(),
                                 MakeIngredient(IngredientType::Tomato)};
    for (const IPickable* offer : offers)
        EXPECT_FALSE(tray->TryToDropIntoSlot(const_cast<IPickable*>(offer)));
    EXPECT_TRUE(tray->DirtyPlates().empty());
}

}  // namespace
