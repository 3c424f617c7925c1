/*
 * Checks how input from several devices reaches the chef of the seat each one holds, and how a
 * level waits when a seated device drops out. The fixture starts a two-player level, seats the
 * left keyboard half and the first pad, and logs reported presses as text. Tests hand sticks and
 * presses to the seats, then run a frame that passes them on and steps the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/InputController.h"
#include "play/Seats.h"
#include "tests/support/ChefFixture.h"

namespace {

using play::Device;
using play::Seats;
using Stovenic::Player::SeatInput;
using testsupport::ChefFixture;
using testsupport::InputController;
using testsupport::kFrame;

const Device kLeftKeys{Device::Kind::KeyboardLeft, 0};
const Device kPad0{Device::Kind::Gamepad, 0};
const Device kPad1{Device::Kind::Gamepad, 1};

// Two players on the fixture's chefs, their controllers seated, the level under way.
class SeatsTest : public ChefFixture {
  protected:
    // The player count is static and outlives the fixture, so it is set before the level starts
    // and the destructor puts it back to 0.
    SeatsTest() {
        InputController::SetCoopPlayers(2);
        Start();
        EnableGameplay();
        seats.Seat(1, kLeftKeys);
        seats.Seat(2, kPad0);
        seats.onPress = [this](int seat, SeatInput::Button button) {
            heard.push_back("P" + std::to_string(seat) + " " + play::ButtonName(button));
        };
    }
    ~SeatsTest() override { InputController::SetCoopPlayers(0); }

    // The seats go first, so the step that follows already sees this frame's input.
    void Frame() {
        seats.Frame();
        Step(kFrame);
    }

    Seats seats{world};
    std::vector<std::string> heard;
};

TEST_F(SeatsTest, EachDeviceDrivesItsOwnSeatAndUnseatedDevicesNothing) {
    EXPECT_EQ(seats.SeatOf(kPad0), 2);
    // Seat numbers start at 1; 0 means the device has no seat.
    EXPECT_EQ(seats.SeatOf(kPad1), 0);
    seats.Stick(kLeftKeys, {1.0f, 0.0f});
    seats.Stick(kPad0, {0.0f, 1.0f});
    seats.Stick(kPad1, {-1.0f, 0.0f});
    seats.Press(kPad0, SeatInput::Dash);
    seats.Press(kPad1, SeatInput::Dash);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"P2 Dash"}));
    // A dash just made cannot be repeated at once, so chef 2 losing it shows that the press
    // arrived, and chef 1 keeping it shows that it went nowhere else.
    EXPECT_TRUE(chef1.controller->IsDashingPossible());
    EXPECT_FALSE(chef2.controller->IsDashingPossible());
    // Presses last one frame; the stick stays where it was put.
    EXPECT_EQ(seats.Pending(2).pressed, 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(chef1.Position().x, 1.0f);
    EXPECT_GT(chef2.Position().z, -5.0f);
}

TEST_F(SeatsTest, APadLostMidLevelHoldsItUntilItIsBackThenUntilItsPlayerLeaves) {
    seats.Lost(kPad0);
    EXPECT_TRUE(input->IsWaitingForSeat());
    EXPECT_EQ(world.TimeScale(), 0.0f);
    seats.Back(kPad0);
    EXPECT_FALSE(input->IsWaitingForSeat());
    EXPECT_EQ(world.TimeScale(), 1.0f);

    seats.Lost(kPad0);
    seats.Press(kLeftKeys, SeatInput::Start);  // the first player plays on alone
    Frame();
    EXPECT_FALSE(input->IsWaitingForSeat());
    EXPECT_TRUE(input->HasLeft(2));
    EXPECT_FALSE(chef2.controller->IsActive());
    seats.Back(kPad0);  // too late: the player has left
    seats.Press(kPad0, SeatInput::Dash);
    Frame();
    // Chef 2 still has its dash, so the returned pad's press moved nobody.
    EXPECT_TRUE(chef2.controller->IsDashingPossible());
}

}  // namespace
