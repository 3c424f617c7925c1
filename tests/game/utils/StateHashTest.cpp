/*
 * Checks what the world's state hash reacts to and what it ignores. Each check loads the kitchen,
 * takes a hash, changes something and hashes again: changes to play must alter the result, changes
 * to cameras and canvases must not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/utils/StateHash.h"
#include "play/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Utils::StateHash;

class StateHashTest : public testsupport::WorldFixture {
  protected:
    // The authored kitchen a few frames after loading, the score at 0.
    void LoadKitchen() {
        world.SetBuildList(
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
        ASSERT_TRUE(world.LoadSceneNow(0));
        // Gives each load the same score, whatever an earlier change such as SetScore(20) left
        // behind.
        Stovenic::Managers::GameManager::SetScore(0);
        for (int i = 0; i < 3; ++i) Step();
    }
    // A missing name is reported as a failure, but a new object stands in for it so that the
    // returned reference is valid and the test can go on.
    engine::Transform& At(const char* name) {
        engine::GameObject* go = scene().FindObject(name);
        EXPECT_NE(go, nullptr) << name;
        return *(go ? go : scene().CreateObject(name))->transform();
    }

    StateHash hash;
};

TEST_F(StateHashTest, EveryPartOfTheKitchensStateCounts) {
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    // A shift of a hundredth of a millimetre, if a unit is a metre, has to be enough to change the
    // hash.
    const engine::Vec3 hair{0.0f, 0.0f, 1e-5f};
    // The actions look their objects up when they run, not here, because the scene is loaded again
    // before each one.
    const Change changes[] = {
        {"a chef moved a hair", [&] { At("Chef1").SetPosition(At("Chef1").Position() + hair); }},
        {"a chef turned",
         [&] { At("Chef2").SetRotation(engine::Quat::AngleAxis(1.0f, engine::Vec3::Up())); }},
        {"a plate in a chef's hands", [&] { At("Plate1").SetParent(&At("Chef1"), true); }},
        {"an item moved", [&] { At("Plate2").SetPosition(At("Plate2").Position() + hair); }},
        {"the score", [] { Stovenic::Managers::GameManager::SetScore(20); }},
        {"the clock", [&] { Step(); }},
    };
    for (const Change& change : changes) {
        LoadKitchen();
        const std::uint64_t before = hash.Of(world);
        // Hashing twice with no step between shows that the hash is repeatable and that taking it
        // leaves the state alone.
        EXPECT_EQ(hash.Of(world), before) << "nothing changed";
        change.apply();
        EXPECT_NE(hash.Of(world), before) << change.what;
    }
}

// Cameras and the HUD are laid out for each device's screen: they stay out of the hash, so a
// phone and the simulator playing the same game agree.
TEST_F(StateHashTest, PresentationStaysOut) {
    LoadKitchen();
    const std::uint64_t untouched = hash.Of(world);
    At("ChefCamera1").SetPosition({3.0f, 9.0f, -4.0f});
    At("ProgressCanvas").SetPosition({100.0f, 50.0f, 0.0f});
    EXPECT_EQ(hash.Of(world), untouched);
}

}  // namespace
