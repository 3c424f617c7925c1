/*
 * An extinguisher on a counter has its physics switched off, gains it when dropped on the floor
 * and loses it again when picked up. The fixture authors it as a child of the counter's slot, and
 * the tests move it with a fake avatar or call its slot methods directly.
 */
#include <gtest/gtest.h>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class ExtinguisherTest : public StationFixture {
  protected:
    ExtinguisherTest() {
        // Authored standing on a counter: both are created in one build.
        scene().BeginBuild();
        counter = MakeCounter();
        // No drop has run at this point: the item is in the slot only because it was created as
        // its child.
        extinguisher = MakeExtinguisher({0.0f, 0.0f, 0.0f}, counter->Slot());
        scene().EndBuild();
        Tick();
    }
    engine::Rigidbody* Body() const { return extinguisher->GetComponent<engine::Rigidbody>(); }
    engine::Collider* Collider() const { return extinguisher->GetComponent<engine::Collider>(); }

    Countertop* counter = nullptr;
    Extinguisher* extinguisher = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(ExtinguisherTest, StartsOutOfReachOfTheDetectorsUntilItIsDroppedOnce) {
    EXPECT_TRUE(Body()->isKinematic);
    EXPECT_FALSE(Collider()->Enabled());

    ASSERT_TRUE(chef.TakeFrom(counter));  // a station whose slot holds it still hands it out
    EXPECT_EQ(chef.Held(), extinguisher);
    // With no station given, the item goes to the floor: it loses its parent, falls freely and can
    // be detected.
    chef.PutDownOn(nullptr);
    EXPECT_EQ(extinguisher->transform()->Parent(), nullptr);
    EXPECT_FALSE(Body()->isKinematic);
    EXPECT_TRUE(Collider()->Enabled());

    chef.TakeFrom(extinguisher);  // picked from the floor
    EXPECT_TRUE(Body()->isKinematic);
    EXPECT_FALSE(Collider()->Enabled());
}

TEST_F(ExtinguisherTest, InteractingOnlyLogsThatSprayingIsNotThere) {
    chef.Interact(extinguisher);
    ASSERT_EQ(log.Count("[Extinguisher] Not implemented"), 1);
    const auto& line = log.Entries().back();
    EXPECT_EQ(line.level, engine::LogLevel::Info);
    EXPECT_EQ(line.contextName, "Extinguisher");
}

TEST_F(ExtinguisherTest, TakesNothingAndIsHandedOnlyToEmptyHands) {
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    EXPECT_FALSE(extinguisher->TryToDropIntoSlot(tomato));
    EXPECT_FALSE(extinguisher->TryToDropIntoSlot(nullptr));
    EXPECT_EQ(extinguisher->TryToPickUpFromSlot(tomato), nullptr);
    // Unlike a plate on a tray, the item hands out itself, and only the argument, what the hands
    // hold, decides.
    EXPECT_EQ(extinguisher->TryToPickUpFromSlot(nullptr), extinguisher);
}

}  // namespace
