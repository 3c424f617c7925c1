#pragma once

#include <memory>

#include "play/Seats.h"

namespace engine {
class World;
}
namespace play {

class Bot;
class StickFeed;

// A shared game as a front end drives it: the seats of the players' controllers, and the robot
// teammate on its seat when the main menu chose it, every other controller then playing the
// other seat. While Active(), a front end hands its keys and pads to the seats (SeatControls)
// instead of to the solo game's input.
class SharedGame {
  public:
    SharedGame(engine::World& world, play::StickFeed& stick);
    ~SharedGame();
    SharedGame(const SharedGame&) = delete;
    SharedGame& operator=(const SharedGame&) = delete;

    Seats& GetSeats() { return seats_; }
    // The join screen is open or a shared game is set up.
    static bool Active();
    // Once a frame before the world's frame: the robot's input, then every seat's.
    void Frame();

  private:
    engine::World& world_;
    play::StickFeed& stick_;
    Seats seats_;
    std::unique_ptr<play::Bot> robot_;
};

}  // namespace play
