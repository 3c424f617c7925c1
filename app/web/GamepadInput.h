#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "play/PadButtons.h"
#include "play/SeatPads.h"
#include "play/Seats.h"

namespace engine {
class World;
}

namespace web {

class GameParts;

// Gamepads in the browser's standard layout, as on the desktop: buttons go to the input
// actions as "<Gamepad>/buttonSouth" and so on, the left stick and the d-pad steer the chef
// through the on-screen stick, and while a menu control is selected they move the selection
// with the south button pressing the selected one. Any button closes the full-screen ad.
// Connecting and losing a pad are reported to the input system. In a shared game every pad is
// a player's own controller: its buttons and stick go to the seats, and a pad lost in a level is
// reported to them.
class GamepadInput {
  public:
    GamepadInput(engine::World& world, const GameParts& parts);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    void Attach();
    // Reads the pads; called once a frame before input. In a room's game (`roomGame`) every
    // press and stick goes to the seats, menu or not: a menu moved on one device only would
    // leave the others' games.
    void Poll(bool roomGame = false);
    void SetSeats(play::Seats* seats);
    engine::Vec2 Direction() const { return direction_; }
    // Whether a pad's button was held or its stick out of centre at the last poll.
    bool InUse() const { return inUse_; }

    // Called from the browser callbacks.
    void Connected(bool connected);

  private:
    static bool ReadPad(int index, play::PadFrame& frame);
    void PollSeats(bool roomGame);
    void PressInMenu(int button);
    void Navigate(engine::Vec2 direction);

    engine::World& world_;
    const GameParts& parts_;
    play::PadButtons buttons_;  // of every pad together, in the solo game
    engine::Vec2 direction_{};
    bool navigating_ = false;  // the stick is out of centre since the last menu move
    bool inUse_ = false;
    int connected_ = 0;
    std::optional<play::SeatPads> seatPads_;
    static constexpr int kPads = 4;
};

}  // namespace web
