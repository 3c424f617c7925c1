#pragma once

#include <cstdint>

namespace Stovenic::Player {

// What one player of a shared game gives in one frame: where the stick points and which buttons
// were pressed in that frame. A small plain value, the same bytes on every machine, so a frame's
// inputs can be recorded, sent to other machines and applied there to the same effect.
struct SeatInput {
    enum Button : std::uint8_t {
        Dash = 1 << 0,
        PickUp = 1 << 1,
        Interact = 1 << 2,
        Start = 1 << 3,
    };

    float stickX = 0.0f;  // right positive, length at most 1
    float stickY = 0.0f;  // up positive
    std::uint8_t pressed = 0;

    bool Pressed(Button button) const { return (pressed & button) != 0; }
    void Press(Button button) { pressed = static_cast<std::uint8_t>(pressed | button); }
    bool operator==(const SeatInput&) const = default;
};

}  // namespace Stovenic::Player
