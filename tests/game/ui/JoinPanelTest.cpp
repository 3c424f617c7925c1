/*
 * Plays the join screen of the shipped kitchen: players take and leave seats, then start together,
 * go back to the main menu or start with a robot. The fixture loads the scene, lets it run to its
 * menu and only then looks up the panel and the input controller. Calls on the panel change seats
 * and labels at once, while the chefs become active only after the start has had time to run, so
 * the tests wait before checking them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerController.h"
#include "game/ui/JoinPanelUI.h"
#include "game/ui/MenuPanelUI.h"
#include "tests/support/ShippedKitchen.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Player::InputController;
using Stovenic::Player::PlayerController;
using Stovenic::UI::JoinPanelUI;

// The kitchen as shipped, at its main menu, with the join screen's pieces at hand.
class JoinPanelTest : public testsupport::WorldFixture {
  protected:
    // A constructor cannot hold a fatal assertion, so a failed load is only recorded here and each
    // test asserts both pointers before using them.
    JoinPanelTest() {
        EXPECT_TRUE(testsupport::LoadShippedKitchen(world));
        RunFor(2.5);
        panel = world.GetScene().FindFirstActive<JoinPanelUI>();
        input = world.GetScene().FindFirstActive<InputController>();
    }
    // The seat counts are static and outlive this world; left set, they would carry a shared game
    // into the next test.
    ~JoinPanelTest() override {
        InputController::SetCoopPlayers(0);
        InputController::SetRobotSeat(0);
    }

    bool InitialMenuOpen() const {
        const auto* menus = world.GetScene().FindFirstActive<Stovenic::UI::MenuPanelUI>();
        return menus && menus->initialMenu && menus->initialMenu->ActiveSelf();
    }

    JoinPanelUI* panel = nullptr;
    InputController* input = nullptr;
};

TEST_F(JoinPanelTest, PlayersJoinUpToTheKitchensChefsAndStartTogether) {
    ASSERT_TRUE(panel && input);
    EXPECT_EQ(panel->Places(), 2) << "the kitchen keeps its two chefs";
    panel->OpenJoinMenu();
    EXPECT_TRUE(JoinPanelUI::IsOpen());
    EXPECT_TRUE(panel->joinMenu->ActiveSelf());
    EXPECT_FALSE(InitialMenuOpen());
    EXPECT_FALSE(panel->seatLabel3->gameObject()->ActiveSelf()) << "no third chef to play";
    EXPECT_FALSE(panel->StartTogether()) << "nobody has joined yet";

    EXPECT_EQ(panel->Join(), 1);
    EXPECT_EQ(panel->Join(), 2);
    // Join returns the seat it gave, or 0 once both places are taken.
    EXPECT_EQ(panel->Join(), 0);
    EXPECT_EQ(panel->seatLabel2->text, "P2 is in");
    EXPECT_EQ(panel->seatColour2->GetColor(), input->ChefOfSeat(2)->playerColor);
    // One player remains and seat 2 is free again, so the next Join hands out 2 once more.
    panel->Leave(1);
    EXPECT_EQ(panel->Joined(), 1);
    EXPECT_EQ(panel->seatLabel2->text, "P2: press a button to join");
    EXPECT_EQ(panel->Join(), 2);

    // The solo start waits while the players join.
    input->OnStartMenu();
    RunFor(1.5);
    // Without the open join screen this wait could have put the first chef into play.
    EXPECT_FALSE(input->ChefOfSeat(1)->IsActive());
    EXPECT_TRUE(panel->StartTogether());
    EXPECT_FALSE(JoinPanelUI::IsOpen());
    RunFor(6.0);
    EXPECT_EQ(InputController::CoopPlayers(), 2);
    EXPECT_TRUE(input->ChefOfSeat(1)->IsActive());
    EXPECT_TRUE(input->ChefOfSeat(2)->IsActive());
    EXPECT_EQ(input->ChefOfSeat(2)->Seat(), 2);
}

TEST_F(JoinPanelTest, BackReturnsToTheMainMenuAndTheRobotChoiceStartsAtOnce) {
    ASSERT_TRUE(panel && input);
    panel->OpenJoinMenu();
    panel->Join();
    panel->CloseJoinMenu();
    EXPECT_FALSE(JoinPanelUI::IsOpen());
    EXPECT_FALSE(panel->joinMenu->ActiveSelf());
    EXPECT_TRUE(InitialMenuOpen());

    panel->PlayWithRobot();
    RunFor(6.0);
    // The robot counts as a player: one person and the robot make two, with the robot in seat 2.
    EXPECT_EQ(InputController::CoopPlayers(), 2);
    EXPECT_EQ(InputController::RobotSeat(), 2);
    EXPECT_TRUE(input->ChefOfSeat(1)->IsActive());
    EXPECT_TRUE(input->ChefOfSeat(2)->IsActive());
}

}  // namespace
