#include "play/SeatControls.h"

namespace play {

namespace {

using Button = SeatControls::Button;
using Stovenic::Player::SeatInput;

struct KeyOfSeat {
    const char* path;
    Device::Kind half;
    Button button;
};

constexpr KeyOfSeat kKeys[] = {
    {"<Keyboard>/space", Device::Kind::KeyboardLeft, SeatInput::Dash},
    {"<Keyboard>/e", Device::Kind::KeyboardLeft, SeatInput::PickUp},
    {"<Keyboard>/f", Device::Kind::KeyboardLeft, SeatInput::Interact},
    {"<Keyboard>/escape", Device::Kind::KeyboardLeft, SeatInput::Start},
    {"<Keyboard>/enter", Device::Kind::KeyboardRight, SeatInput::Dash},
    {"<Keyboard>/rightCtrl", Device::Kind::KeyboardRight, SeatInput::PickUp},
    {"<Keyboard>/rightShift", Device::Kind::KeyboardRight, SeatInput::Interact},
    {"<Keyboard>/backspace", Device::Kind::KeyboardRight, SeatInput::Start},
};

constexpr const char* kLeftMoves[] = {"<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a",
                                      "<Keyboard>/d"};
constexpr const char* kRightMoves[] = {"<Keyboard>/upArrow", "<Keyboard>/downArrow",
                                       "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"};

struct PadOfSeat {
    const char* path;
    Button button;
};

constexpr PadOfSeat kPad[] = {
    {"<Gamepad>/buttonSouth", SeatInput::PickUp},
    {"<Gamepad>/buttonWest", SeatInput::Interact},
    {"<Gamepad>/buttonEast", SeatInput::Dash},
    {"<Gamepad>/start", SeatInput::Start},
};

}  // namespace

bool SeatControls::KeyButton(std::string_view keyPath, Device& half, Button& button) {
    for (const KeyOfSeat& key : kKeys)
        if (keyPath == key.path) {
            half = {key.half, 0};
            button = key.button;
            return true;
        }
    return false;
}

const char* SeatControls::MoveKey(Device::Kind half, Direction direction) {
    return half == Device::Kind::KeyboardLeft ? kLeftMoves[direction] : kRightMoves[direction];
}

bool SeatControls::PadButton(std::string_view padPath, Button& button) {
    for (const PadOfSeat& pad : kPad)
        if (padPath == pad.path) {
            button = pad.button;
            return true;
        }
    return false;
}

engine::Vec2 SeatControls::StickOf(bool up, bool down, bool left, bool right) {
    const engine::Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                         (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    return v.ClampedTo(1.0f);
}

}  // namespace play
