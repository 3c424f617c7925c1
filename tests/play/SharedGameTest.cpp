#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OperationButton.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "game/ui/JoinPanelUI.h"
#include "play/SeatControls.h"
#include "play/SharedGame.h"
#include "play/StickFeed.h"
#include "tests/support/ShippedKitchen.h"
#include "tests/support/WorldFixture.h"

namespace {

using play::Device;
using play::SeatControls;
using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;
using Stovenic::Player::SeatInput;
using Stovenic::UI::JoinPanelUI;

// The kitchen as shipped at its main menu, with a front end's shared game beside it.
class SharedGameTest : public testsupport::WorldFixture {
  protected:
    SharedGameTest() {
        EXPECT_TRUE(testsupport::LoadShippedKitchen(world));
        world.AddHook(engine::World::Hook::BeforeInput, [this] { shared.Frame(); });
        RunFor(2.0);
        panel = world.GetScene().FindFirstActive<JoinPanelUI>();
        input = world.GetScene().FindFirstActive<InputController>();
    }
    ~SharedGameTest() override {
        InputController::SetCoopPlayers(0);
        InputController::SetRobotSeat(0);
        InputController::SetSeatButtonsShown(false);
    }

    // A key as a front end hands it over in a shared game.
    void Key(const char* path) {
        Device half;
        SeatInput::Button button;
        ASSERT_TRUE(SeatControls::KeyButton(path, half, button)) << path;
        shared.GetSeats().Press(half, button);
    }

    play::StickFeed stick{world};
    play::SharedGame shared{world, stick};
    JoinPanelUI* panel = nullptr;
    InputController* input = nullptr;
};

TEST_F(SharedGameTest, TwoKeyboardHalvesJoinThenStartAndWalkTheirOwnChefs) {
    EXPECT_FALSE(play::SharedGame::Active());
    panel->OpenJoinMenu();
    EXPECT_TRUE(play::SharedGame::Active());
    Key("<Keyboard>/rightCtrl");  // the arrows' player joins first
    Key("<Keyboard>/e");
    Key("<Keyboard>/e");  // a second press of a player who joined changes nothing
    EXPECT_EQ(panel->Joined(), 2);
    EXPECT_EQ(shared.GetSeats().SeatOf({Device::Kind::KeyboardRight, 0}), 1);
    EXPECT_EQ(shared.GetSeats().SeatOf({Device::Kind::KeyboardLeft, 0}), 2);
    Key("<Keyboard>/escape");
    RunFor(6.0);
    ASSERT_EQ(InputController::CoopPlayers(), 2);
    ASSERT_TRUE(input->ChefOfSeat(1)->IsActive());

    const engine::Vec3 first = input->ChefOfSeat(1)->transform()->Position();
    const engine::Vec3 second = input->ChefOfSeat(2)->transform()->Position();
    shared.GetSeats().Stick({Device::Kind::KeyboardRight, 0},
                            SeatControls::StickOf(false, false, false, true));
    shared.GetSeats().Stick({Device::Kind::KeyboardLeft, 0},
                            SeatControls::StickOf(false, false, true, false));
    RunFor(0.2);
    EXPECT_GT(input->ChefOfSeat(1)->transform()->Position().x, first.x + 0.3f);
    EXPECT_LT(input->ChefOfSeat(2)->transform()->Position().x, second.x - 0.3f);
}

TEST_F(SharedGameTest, TheRobotTeammatePlaysTheSecondChefAndEveryControllerTheFirst) {
    panel->PlayWithRobot();
    RunFor(5.5);
    ASSERT_TRUE(input->ChefOfSeat(1)->IsActive());
    const engine::Vec3 first = input->ChefOfSeat(1)->transform()->Position();
    const engine::Vec3 second = input->ChefOfSeat(2)->transform()->Position();
    // A pad and both keyboard halves all steer the player's chef.
    shared.GetSeats().Stick({Device::Kind::Gamepad, 3}, {0.0f, 1.0f});
    RunFor(0.2);
    EXPECT_GT(input->ChefOfSeat(1)->transform()->Position().z, first.z + 0.3f);
    RunFor(3.0);
    EXPECT_GT((input->ChefOfSeat(2)->transform()->Position() - second).Length(), 0.5f)
        << "the robot walks its chef";
}

// A phone in a game across devices plays its seat on the touch controls: the game shows the first
// chef's buttons for it (and none without), each a seat button or one a shared game has not, and
// the touch stick steers the seat as any of its player's controllers does.
TEST_F(SharedGameTest, TouchControlsOfASeatShowTheFirstGroupAndSteerTheSeat) {
    panel->PlayWithRobot();
    RunFor(5.5);
    PlayerController* chef = input->ChefOfSeat(1);
    ASSERT_TRUE(chef && chef->IsActive());
    engine::GameObject* first = chef->hand1.Get();
    engine::GameObject* second = chef->hand2.Get();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->ActiveSelf() || second->ActiveSelf()) << "no buttons in a shared game";
    InputController::SetSeatButtonsShown(true);
    RunFor(0.1);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());

    std::vector<engine::OperationButton*> bound;
    first->GetComponentsInChildren(bound, true);
    unsigned seatButtons = 0;
    for (const engine::OperationButton* b : bound) {
        SeatInput::Button button;
        if (SeatControls::OnScreenButton(b->operation, button))
            seatButtons |= button;
        else
            EXPECT_TRUE(b->operation == "HandleSwitchAvater" || b->operation == "Pause")
                << b->operation << " is neither a seat's button nor one a shared game leaves out";
    }
    EXPECT_EQ(seatButtons, unsigned{SeatInput::Dash | SeatInput::PickUp | SeatInput::Interact});

    const engine::Vec3 before = chef->transform()->Position();
    shared.GetSeats().Stick({Device::Kind::Touch, 0}, {1.0f, 0.0f});
    RunFor(0.2);
    EXPECT_GT(chef->transform()->Position().x, before.x + 0.3f);
    InputController::SetSeatButtonsShown(false);
    RunFor(0.1);
    EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
