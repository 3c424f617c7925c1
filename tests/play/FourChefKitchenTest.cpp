#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "play/GameScenes.h"
#include "play/Seats.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;
using Stovenic::Player::SeatInput;

// Long Hall as shipped: four chef starts, of which the solo game builds two.
class FourChefKitchenTest : public testsupport::WorldFixture {
  protected:
    void Load(int players) {
        Stovenic::Managers::GameManager::SetScore(0);
        InputController::SetCoopPlayers(players);
        world.SetBuildList(
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
        ASSERT_TRUE(world.LoadSceneNow("long-hall"))
            << (log.Entries().empty() ? "" : log.Entries().back().text);
        FindInput();
    }
    void FindInput() {
        input = world.GetScene().FindFirstActive<InputController>();
        ASSERT_NE(input, nullptr);
    }
    std::size_t ChefsInScene() const {
        std::vector<PlayerController*> chefs;
        world.GetScene().FindAll(chefs);
        return chefs.size();
    }
    ~FourChefKitchenTest() override { InputController::SetCoopPlayers(0); }

    InputController* input = nullptr;
};

// The solo game and a game of two get the kitchen a layout without chefs three and four would
// give, yet the join screen offers four places in the chefs' own colours.
TEST_F(FourChefKitchenTest, OnlyAGameOfThreeOrFourBuildsChefsThreeAndFour) {
    struct Case {
        int players;
        std::size_t chefs;
    };
    for (const Case c : {Case{0, 2}, Case{2, 2}, Case{3, 3}, Case{4, 4}}) {
        Load(c.players);
        EXPECT_EQ(ChefsInScene(), c.chefs) << c.players << " players";
        EXPECT_EQ(input->ChefCount(), 4) << c.players << " players";
        EXPECT_EQ(input->ChefOfSeat(3) != nullptr, c.players >= 3);
        EXPECT_EQ(input->ChefOfSeat(4) != nullptr, c.players >= 4);
        const engine::Color green = input->ChefColour(3);
        EXPECT_GT(green.g, green.r) << "chef 3's colour, built or not";
    }
}

// Loaded for the solo game, as at launch; four players then join in its menu, and the start of
// a player whose chef is not built yet loads the level again with all four, straight into play.
TEST_F(FourChefKitchenTest, FourPlayersJoiningInTheMenuEachWalkAChefOfTheirOwn) {
    Load(0);
    InputController::SetCoopPlayers(4);
    play::Seats seats(world);
    for (int seat = 1; seat <= 4; ++seat) seats.Seat(seat, {play::Device::Kind::Gamepad, seat});
    world.AddHook(engine::World::Hook::BeforeInput, [&] { seats.Frame(); });
    RunFor(1.5);
    seats.Press({play::Device::Kind::Gamepad, 3}, SeatInput::Start);
    RunFor(0.1);
    FindInput();
    EXPECT_EQ(ChefsInScene(), 4u);
    RunFor(5.0);
    engine::Vec3 before[5];
    for (int seat = 1; seat <= 4; ++seat) {
        ASSERT_TRUE(input->ChefOfSeat(seat)->IsActive()) << "chef " << seat;
        before[seat] = input->ChefOfSeat(seat)->transform()->Position();
    }
    seats.Stick({play::Device::Kind::Gamepad, 4}, {1.0f, 0.0f});
    seats.Stick({play::Device::Kind::Gamepad, 3}, {-1.0f, 0.0f});
    RunFor(0.15);
    EXPECT_GT(input->ChefOfSeat(4)->transform()->Position().x, before[4].x + 0.3f);
    EXPECT_LT(input->ChefOfSeat(3)->transform()->Position().x, before[3].x - 0.3f);
    EXPECT_NEAR(input->ChefOfSeat(1)->transform()->Position().x, before[1].x, 0.01f);
}

}  // namespace
