#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "play/Seats.h"
#include "tests/support/TempPath.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Player::InputController;
using Stovenic::Player::SeatInput;

// A content folder holding the shipped parts and one layout with four chef starts.
std::filesystem::path FourChefContent() {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(STOVENIC_SOURCE_DIR) / "content";
    const fs::path dir = testsupport::TempPath("stovenic-four-chefs");
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    for (const char* file :
         {"records.json", "templates.json", "hud.json", "campaign.json", "levels/parts.json"})
        fs::copy_file(shipped / file, dir / file);
    std::ofstream(dir / "levels" / "four.kitchen") << "name: Four\n"
                                                      "recipes: recipe.tomato_soup\n"
                                                      "duration: 60\n"
                                                      "stars: 10 20 30\n"
                                                      "layout:\n"
                                                      "#TTBBC#\n"
                                                      "C.1.3.H\n"
                                                      "E.....H\n"
                                                      "R.4.2.X\n"
                                                      "#PPSDC#\n";
    return dir;
}

class FourChefKitchenTest : public testsupport::WorldFixture {
  protected:
    void Load(int players) {
        Stovenic::Managers::GameManager::SetScore(0);
        InputController::SetCoopPlayers(players);
        world.SetBuildList(
            {engine::SceneLoader::Entry("Four", FourChefContent(), "levels/four.kitchen")});
        ASSERT_TRUE(world.LoadSceneNow("Four"))
            << (log.Entries().empty() ? "" : log.Entries().back().text);
        input = world.GetScene().FindFirstActive<InputController>();
        ASSERT_NE(input, nullptr);
    }
    ~FourChefKitchenTest() override { InputController::SetCoopPlayers(0); }

    InputController* input = nullptr;
};

TEST_F(FourChefKitchenTest, TheSoloGameLeavesChefsThreeAndFourOut) {
    Load(0);
    EXPECT_EQ(input->ChefCount(), 4);
    EXPECT_TRUE(input->ChefOfSeat(2)->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(input->ChefOfSeat(3)->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(input->ChefOfSeat(4)->gameObject()->ActiveInHierarchy());
}

// Loaded for the solo game, as at launch; four players then join in its menu.
TEST_F(FourChefKitchenTest, FourPlayersEachWalkAChefOfTheirOwn) {
    Load(0);
    InputController::SetCoopPlayers(4);
    play::Seats seats(world);
    for (int seat = 1; seat <= 4; ++seat) seats.Seat(seat, {play::Device::Kind::Gamepad, seat});
    world.AddHook(engine::World::Hook::BeforeInput, [&] { seats.Frame(); });
    RunFor(1.5);
    seats.Press({play::Device::Kind::Gamepad, 3}, SeatInput::Start);
    RunFor(6.0);
    engine::Vec3 before[5];
    for (int seat = 1; seat <= 4; ++seat) {
        ASSERT_TRUE(input->ChefOfSeat(seat)->IsActive()) << "chef " << seat;
        before[seat] = input->ChefOfSeat(seat)->transform()->Position();
    }
    seats.Stick({play::Device::Kind::Gamepad, 4}, {1.0f, 0.0f});
    seats.Stick({play::Device::Kind::Gamepad, 3}, {0.0f, -1.0f});
    RunFor(0.15);
    EXPECT_GT(input->ChefOfSeat(4)->transform()->Position().x, before[4].x + 0.3f);
    EXPECT_LT(input->ChefOfSeat(3)->transform()->Position().z, before[3].z - 0.3f);
    EXPECT_NEAR(input->ChefOfSeat(1)->transform()->Position().x, before[1].x, 0.01f);
}

}  // namespace
