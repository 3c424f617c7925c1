/*
 * Translates the names of physical and on-screen controls into seat buttons through fixed tables,
 * and direction keys into a stick. The lookups compare whole names and write their results only on
 * a match, so a caller must look at the returned bool before using them. Nothing is stored between
 * calls.
 */
#include "play/SeatControls.h"

#include <cstddef>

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

// Both move tables follow the order of Direction (Up, Down, Left, Right), since MoveKey uses the
// direction as the index. A change of order in one place needs the same in the others.
constexpr const char* kLeftMoves[] = {"<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a",
                                      "<Keyboard>/d"};
constexpr const char* kRightMoves[] = {"<Keyboard>/upArrow", "<Keyboard>/downArrow",
                                       "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"};

struct NamedButton {
    const char* name;
    Button button;
};

constexpr NamedButton kPad[] = {
    {"<Gamepad>/buttonSouth", SeatInput::PickUp},
    {"<Gamepad>/buttonWest", SeatInput::Interact},
    {"<Gamepad>/buttonEast", SeatInput::Dash},
    {"<Gamepad>/start", SeatInput::Start},
};

// The chef's operations the on-screen buttons call in the solo game. Switching and pausing have
// no seat button: a shared game has neither.
constexpr NamedButton kOnScreen[] = {
    {"HadlePickupForMob", SeatInput::PickUp},
    {"HandleInteract", SeatInput::Interact},
    {"DashForMob", SeatInput::Dash},
};

// The table's length is taken from its type, so a new row needs no count changed.
template <std::size_t N>
bool Find(const NamedButton (&table)[N], std::string_view name, Button& button) {
    for (const NamedButton& named : table)
        if (name == named.name) {
            button = named.button;
            return true;
        }
    return false;
}

}  // namespace

bool SeatControls::KeyButton(std::string_view keyPath, Device& half, Button& button) {
    for (const KeyOfSeat& key : kKeys)
        if (keyPath == key.path) {
            // Both halves use number 0; the kind alone tells the two players' devices apart.
            half = {key.half, 0};
            button = key.button;
            return true;
        }
    return false;
}

// Any kind but KeyboardLeft gets the right half's keys, and the direction must be below
// DirectionCount, which is one past the end of the tables. KeyboardRight with Left reads index 2,
// "<Keyboard>/leftArrow".
const char* SeatControls::MoveKey(Device::Kind half, Direction direction) {
    return half == Device::Kind::KeyboardLeft ? kLeftMoves[direction] : kRightMoves[direction];
}

bool SeatControls::PadButton(std::string_view padPath, Button& button) {
    return Find(kPad, padPath, button);
}

bool SeatControls::OnScreenButton(std::string_view operation, Button& button) {
    return Find(kOnScreen, operation, button);
}

// Opposite keys cancel out. Up with right gives (1, 1), about 1.41 long, which the clamp brings to
// about (0.71, 0.71), so a diagonal is no faster than a straight walk.
engine::Vec2 SeatControls::StickOf(bool up, bool down, bool left, bool right) {
    const engine::Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                         (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    return v.ClampedTo(1.0f);
}

}  // namespace play
