// The soak's invariant checks on the real kitchen: quiet on the kitchen as authored, and loud on
// a plate moved behind its owner's back and on a chef with two items.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerController.h"
#include "play/GameScenes.h"
#include "tests/support/KitchenInvariants.h"
#include "tests/support/WorldFixture.h"

namespace {

class KitchenInvariantsTest : public testsupport::WorldFixture {
  protected:
    KitchenInvariantsTest() {
        world.SetBuildList(
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
        // Index 0 is the first scene in the build list, which is the kitchen.
        loaded = world.LoadSceneNow(0);
        for (int i = 0; i < 3; ++i) Step();
    }

    // Looks an object up by name. A missing one fails the test but still yields a newly created
    // object, so the returned reference is always valid and the test can carry on.
    engine::GameObject& Object(const char* name) {
        engine::GameObject* go = scene().FindObject(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? *go : *scene().CreateObject("Missing");
    }
    std::string Violations() {
        // Each call uses a new checker, so findings from an earlier call cannot show up again.
        testsupport::KitchenInvariants check;
        check.Check(scene(), 1);
        std::string text;
        for (const std::string& v : check.Violations()) text += v + "\n";
        return text;
    }

    bool loaded = false;
};

TEST_F(KitchenInvariantsTest, TheAuthoredKitchenKeepsThem) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Violations(), "");
}

TEST_F(KitchenInvariantsTest, APlateMovedAwayFromItsCounterIsNoticed) {
    ASSERT_TRUE(loaded);
    // Only the transform's parent changes. The slot that held the plate is not told, so it still
    // claims Plate1 while the plate sits under CounterE.
    Object("Plate1").transform()->SetParent(Object("CounterE").transform(), true);
    const std::string found = Violations();
    EXPECT_NE(found.find("Plate1 is held by the slot of"), std::string::npos) << found;
    EXPECT_NE(found.find("but sits under"), std::string::npos) << found;
}

TEST_F(KitchenInvariantsTest, AChefWithTwoItemsIsNoticed) {
    ASSERT_TRUE(loaded);
    auto* chef = Object("Chef1").GetComponent<Stovenic::Player::PlayerController>();
    ASSERT_NE(chef, nullptr);
    // Falls back to the chef's own transform if no slot is set.
    engine::Transform* hands = chef->slot.Get() ? chef->slot.Get() : chef->transform();
    // Both plates are attached directly, without the game's pick-up code.
    Object("Plate1").transform()->SetParent(hands, true);
    Object("Plate2").transform()->SetParent(hands, true);
    EXPECT_NE(Violations().find("Chef1 carries 2 items"), std::string::npos) << Violations();
}

}  // namespace
