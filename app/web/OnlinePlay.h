#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "play/RoomGame.h"

namespace engine {
class SteppedClock;
class World;
}  // namespace engine
namespace play {
class Seats;
class StickFeed;
}  // namespace play

namespace web {

class GameParts;

// "Play with friends" in the page: a room on the relay the page was loaded from, played as
// every front end plays it (play::RoomGame) through the browser's WebSocket. The main menu
// makes a room for 2 to 4 players, or the page opened a room link and joins it. The page shows
// the room over the game (shell/index.html), told through Module.onOnline.
class OnlinePlay {
  public:
    using Phase = play::RoomGame::Phase;

    OnlinePlay(engine::World& world, engine::SteppedClock& clock, const GameParts& parts,
               play::Seats& seats, play::StickFeed& stick);
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

    void Create(int players);
    // False (and nothing happens) for a text that is not a room code.
    bool Join(std::string_view code);
    // The page was opened by a room link ("/room/CODE"): joins that room.
    void JoinByPageLink();
    // The player backs out: the link closes and the game is at its title.
    void Leave();
    // The robot plays this device's chef (the first or second) in the room's game.
    void SetRobotPlays(bool robot) { room_.SetRobotPlays(robot); }

    // Once an animation frame, before any world frame: what the relay sent, the start of the
    // room's game or its end, and whether "Play with friends" fits the screen.
    void Poll();
    // In a room's game the world frames due now are played here (play::RoomGame).
    bool Lockstep() const { return room_.Lockstep(); }
    // The level's end ends the room: the page is told.
    void PlayDueFrames();
    // Inside the world's input step, after this device's controllers gave their seat's input.
    void DeliverInputs() { room_.DeliverInputs(); }

    Phase GetPhase() const { return room_.GetPhase(); }
    // The whole state for the page and for tests.
    nlohmann::ordered_json State() const;

  private:
    void Connect(std::string_view path, std::string_view code);
    bool MenuFree() const;
    void TellPage() const;

    const GameParts& parts_;
    play::RoomGame room_;
    bool menuFree_ = false;
};

}  // namespace web
