#include <gtest/gtest.h>

#include "tests/game/appliances/StationFixture.h"

namespace {

using namespace stationsupport;

class IngredientCrateTest : public StationFixture {
  protected:
    IngredientCrateTest() {
        crate = MakeCrate(IngredientType::Tomato, IngredientStatus::Raw, {1.0f, 0.0f, 2.0f});
        Tick();
    }
    int Opens() const { return crateLid->TriggerCount(IngredientCrate::OpenHash); }

    IngredientCrate* crate = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(IngredientCrateTest, EveryTakeFromAnEmptyCrateMakesANewRawIngredientAndOpensTheLid) {
    Ingredient* previous = nullptr;
    for (int take = 1; take <= 3; ++take) {
        SCOPED_TRACE(take);
        auto* fresh = dynamic_cast<Ingredient*>(crate->TryToPickUpFromSlot(nullptr));
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, previous);
        EXPECT_EQ(fresh->Type(), IngredientType::Tomato);
        EXPECT_EQ(fresh->Status(), IngredientStatus::Raw);
        EXPECT_EQ(fresh->transform()->Parent(), nullptr);  // a root object, not the crate's
        EXPECT_EQ(fresh->transform()->Position(), crate->Slot()->Position());
        EXPECT_EQ(fresh->transform()->Rotation(), engine::Quat::Identity());
        EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
        EXPECT_TRUE(fresh->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(fresh->GetComponent<engine::Collider>()->Enabled());
        EXPECT_EQ(Opens(), take);
        previous = fresh;
    }
}

TEST_F(IngredientCrateTest, ATemplateAuthoredInactiveStillHandsOutALiveIngredient) {
    crate->ingredientPrefab->gameObject()->SetActive(false);
    auto* fresh = dynamic_cast<Ingredient*>(crate->TryToPickUpFromSlot(nullptr));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(fresh->GetComponent<engine::Rigidbody>()->isKinematic);  // its creation step ran
    EXPECT_FALSE(fresh->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(IngredientCrateTest, AProcessedTemplateGivesProcessedIngredients) {
    IngredientCrate* sliced =
        MakeCrate(IngredientType::Mushroom, IngredientStatus::Processed, {5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(chef.TakeFrom(sliced));
    auto* mushroom = chef.HeldAs<Ingredient>();
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->Status(), IngredientStatus::Processed);
    EXPECT_EQ(mushroom->GetComponent<engine::MeshFilter>()->Mesh(), "mushroom_sliced");
}

TEST_F(IngredientCrateTest, AnItemPutOnTheCrateComesBackFirstWithoutANewIngredient) {
    Plate* plate = MakePlate();
    chef.Give(plate);
    ASSERT_TRUE(chef.PutDownOn(crate));
    EXPECT_EQ(ParentOf(plate), crate->Slot());

    FakeAvatar helper{scene(), "Helper"};
    Plate* second = MakePlate();
    helper.Give(second);
    EXPECT_FALSE(helper.PutDownOn(crate));  // one item at a time
    EXPECT_EQ(helper.Held(), second);

    const std::size_t objectsBefore = scene().ObjectCount();
    plate->ToggleHighlightOn();
    ASSERT_TRUE(chef.TakeFrom(crate));
    EXPECT_EQ(chef.Held(), plate);
    EXPECT_FALSE(IsLit(*plate->GetComponent<engine::MeshRenderer>()));
    EXPECT_EQ(Opens(), 0);
    EXPECT_EQ(scene().ObjectCount(), objectsBefore);

    FakeAvatar third{scene(), "Third"};
    ASSERT_TRUE(third.TakeFrom(crate));
    EXPECT_NE(third.HeldAs<Ingredient>(), nullptr);
    EXPECT_EQ(Opens(), 1);
}

TEST_F(IngredientCrateTest, NothingIsLoggedOnAnyTakeOrDrop) {
    log.Clear();
    Plate* plate = MakePlate();
    chef.Give(plate);
    chef.PutDownOn(crate);
    chef.TakeFrom(crate);
    FakeAvatar helper{scene(), "Helper"};
    helper.TakeFrom(crate);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
