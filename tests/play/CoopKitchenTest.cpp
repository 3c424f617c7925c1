#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/sim/InputScript.h"
#include "app/sim/ScriptPlayer.h"
#include "app/sim/Simulator.h"
#include "app/sim/StickFeed.h"
#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/model/Ingredient.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "play/Seats.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Data::IngredientType;
using Stovenic::Model::Ingredient;
using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;

// The kitchen as shipped, played by two seats from a script in a shared game.
class CoopKitchenTest : public testsupport::WorldFixture {
  protected:
    CoopKitchenTest() {
        Stovenic::Managers::GameManager::SetScore(0);
        InputController::SetCoopPlayers(2);
        world.SetBuildList(
            sim::Simulator::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
        EXPECT_TRUE(world.LoadSceneNow("Kitchen"));
        for (int seat = 1; seat <= 2; ++seat) seats.Seat(seat, {play::Device::Kind::Script, seat});
        world.AddHook(engine::World::Hook::BeforeInput, [this] {
            if (player) player->RunDue(world.Time().realTime);
            seats.Frame();
        });
        input = world.GetScene().FindFirstActive<InputController>();
    }
    ~CoopKitchenTest() override { InputController::SetCoopPlayers(0); }

    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(sim::InputScript::Parse(text, script, error)) << error;
        player = std::make_unique<sim::ScriptPlayer>(world, script, stick, &seats, 2);
        ASSERT_TRUE(player->Check(error)) << error;
    }
    PlayerController* Chef(int seat) const { return input->ChefOfSeat(seat); }
    engine::Vec3 At(int seat) const { return Chef(seat)->transform()->Position(); }
    const Ingredient* Holds(int seat) const {
        return dynamic_cast<const Ingredient*>(Chef(seat)->CurrentPickable());
    }

    InputController* input = nullptr;
    sim::InputScript script;
    sim::StickFeed stick{world};
    play::Seats seats{world};
    std::unique_ptr<sim::ScriptPlayer> player;
};

// Both players start walking in the same frame, each to a crate of their own, and pick up in
// the same frame.
TEST_F(CoopKitchenTest, TwoPlayersMoveAtOnceAndPickUpFromDifferentCrates) {
    Play(
        "P1 1.1 action Start@Menu\n"
        "7.0 stick 0 1\n"
        "P2 7.0 stick -0.316 0.949\n"
        "7.25 release\n"
        "P2 7.7 release\n"
        "8.0 action PickUp\n"
        "P2 8.0 action PickUp\n");
    RunFor(7.1);
    const engine::Vec3 first = At(1), second = At(2);
    RunFor(0.05);
    EXPECT_GT(At(1).z, first.z + 0.1f) << "the first chef walks";
    EXPECT_GT(At(2).z, second.z + 0.1f) << "the second chef walks in the same frames";
    EXPECT_LT(At(2).x, second.x - 0.02f);
    RunFor(0.7);
    EXPECT_EQ(Holds(1), nullptr);
    EXPECT_EQ(Holds(2), nullptr);
    RunFor(0.25);
    ASSERT_NE(Holds(1), nullptr);
    ASSERT_NE(Holds(2), nullptr);
    EXPECT_EQ(Holds(1)->Type(), IngredientType::Tomato);
    EXPECT_EQ(Holds(2)->Type(), IngredientType::Mushroom);
}

}  // namespace
