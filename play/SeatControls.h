#pragma once

#include <string_view>

#include "engine/math/Vec2.h"
#include "game/player/SeatInput.h"
#include "play/Seats.h"

namespace play {

// Which control of which device is which seat button in a shared game, for every front end.
// One keyboard is two players' controllers: on the left WASD, Space (dash), E (pick up),
// F (interact) and Esc (start); on the right the arrows, Enter (dash), Right Ctrl (pick up),
// Right Shift (interact) and Backspace (start). A gamepad has its south button pick up, west
// interact, east dash, and start; its left stick and d-pad walk. Controls are named by their
// paths ("<Keyboard>/e", "<Gamepad>/buttonSouth"). The phone's on-screen buttons are the chef's
// pick up, interact and dash.
class SeatControls {
  public:
    using Button = Stovenic::Player::SeatInput::Button;
    enum Direction { Up, Down, Left, Right, DirectionCount };

    // The keyboard half and the button of a key; false for a key of neither half.
    static bool KeyButton(std::string_view keyPath, Device& half, Button& button);
    // The movement key of a half for a direction ("<Keyboard>/w" for the left half's up).
    static const char* MoveKey(Device::Kind half, Direction direction);
    // The button of a gamepad control; false for one that is none.
    static bool PadButton(std::string_view padPath, Button& button);
    // The button of an on-screen control by the chef operation it is bound to ("DashForMob");
    // false for one that is none (the switch, pause).
    static bool OnScreenButton(std::string_view operation, Button& button);
    // A stick from held direction keys or a d-pad, of length at most 1.
    static engine::Vec2 StickOf(bool up, bool down, bool left, bool right);
};

}  // namespace play
