/*
 * Compares each frame the robot seat the game asks for with the robot that exists, and creates or
 * removes it to match.
 */
#include "play/SharedGame.h"

#include "game/player/InputController.h"
#include "game/ui/JoinPanelUI.h"
#include "play/Bot.h"

namespace play {

using Stovenic::Player::InputController;

SharedGame::SharedGame(engine::World& world, play::StickFeed& stick)
    : world_(world), stick_(stick), seats_(world) {}

SharedGame::~SharedGame() = default;

bool SharedGame::Active() {
    return Stovenic::UI::JoinPanelUI::IsOpen() || InputController::IsCoop();
}

void SharedGame::Frame() {
    const int robotSeat = InputController::IsCoop() ? InputController::RobotSeat() : 0;
    if (robotSeat && !robot_) {
        robot_ =
            std::make_unique<play::Bot>(world_, stick_, play::Bot::ChefBit(robotSeat), &seats_);
        // Clear must come before the seating, which it would wipe. A robot on seat 1 leaves seat 2
        // to the player's devices; on another seat, they get seat 1.
        seats_.Clear();
        seats_.Seat(robotSeat, {Device::Kind::Robot, robotSeat});
        seats_.SeatEveryDevice(robotSeat == 1 ? 2 : 1);
    } else if (!robotSeat && robot_) {
        robot_.reset();
        seats_.Clear();
    }
    if (robot_) robot_->Frame();
    seats_.Frame();
}

}  // namespace play
