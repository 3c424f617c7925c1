#pragma once

#include <array>
#include <functional>

#include "engine/math/Vec2.h"
#include "play/PadButtons.h"
#include "play/Seats.h"

namespace play {

// What a front end reads of one gamepad in a frame, in its platform's numbering of buttons.
struct PadFrame {
    std::array<bool, PadButtons::MaxButtons> held{};
    engine::Vec2 stick{};  // the left stick, up positive
};

// Where a platform puts a gamepad's buttons: the control path of each, by number
// ("<Gamepad>/buttonSouth"), and the d-pad's numbers.
struct PadLayout {
    static constexpr float DeadZone = 0.2f;

    const char* const* paths = nullptr;
    int buttons = 0;
    int up = 0, down = 0, left = 0, right = 0;

    const char* Path(int button) const {
        return button >= 0 && button < buttons ? paths[button] : "";
    }
    // Where the pad walks: the left stick out of its dead zone, else the d-pad; length at most 1.
    engine::Vec2 Walk(const PadFrame& frame) const;
};

// The gamepads of a shared game, each a player's own controller, for every front end. Once a
// frame the front end hands over what each pad holds (nothing for a pad that is not there): a
// pad that came or went is reported to the seats, its new presses go to its seat, and its walk
// to its seat's stick. The front end has a press first to close the full-screen ad, and while a
// menu control is selected it has every press but a seated player's start, which stays theirs
// (it pauses and starts the shared game, as the keyboard halves' Esc and Backspace do).
class SeatPads {
  public:
    static constexpr int MaxPads = 16;

    SeatPads(Seats& seats, const PadLayout& layout) : seats_(seats), layout_(layout) {}

    // One pad's frame; `frame` is null when the pad is not there.
    void Frame(int pad, const PadFrame* frame, bool menu);

    // The front end's own use of a press: true when it closed the full-screen ad.
    std::function<bool()> closeAd;
    // A press while a menu control is selected (moving or pressing the selection).
    std::function<void(int button)> menuPress;

  private:
    void Press(Device device, int button, bool menu);

    Seats& seats_;
    const PadLayout& layout_;
    std::array<PadButtons, MaxPads> buttons_{};
    std::array<bool, MaxPads> present_{};
};

}  // namespace play
