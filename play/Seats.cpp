/*
 * Gathers the presses and stick reports of many devices into one input per seat. A report finds
 * its seat through SeatOf and collects in that seat's place, and Frame passes it on to the
 * InputController of a shared game. Presses last until the next Frame, while a stick deflection
 * stays until it is reported anew or the place is reset. Seats count from 1 and the array from 0,
 * which leaves 0 free to mean no seat.
 */
#include "play/Seats.h"

#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace play {

using Stovenic::Player::InputController;
using Stovenic::Player::SeatInput;
using Stovenic::UI::JoinPanelUI;

namespace {

// The buttons Frame checks for onPress, in the order it reports them; one missing here would still
// reach the game, but onPress would not hear it.
constexpr SeatInput::Button kButtons[] = {SeatInput::Dash, SeatInput::PickUp, SeatInput::Interact,
                                          SeatInput::Start};

}  // namespace

const char* ButtonName(SeatInput::Button button) {
    switch (button) {
        case SeatInput::Dash:
            return "Dash";
        case SeatInput::PickUp:
            return "PickUp";
        case SeatInput::Interact:
            return "Interact";
        case SeatInput::Start:
            return "Start";
    }
    return "?";
}

void Seats::Seat(int seat, Device device) {
    if (seat < 1 || seat > MaxSeats) return;
    // Replaces the whole place, so input still pending from an earlier holder is dropped.
    places_[seat - 1] = {true, device, {}, false, {}};
}

void Seats::SeatEveryDevice(int seat) {
    everyDevice_ = seat >= 1 && seat <= MaxSeats ? seat : 0;
    otherCount_ = 0;
    if (everyDevice_) places_[everyDevice_ - 1] = {true, {Device::Kind::Every, 0}, {}, false, {}};
}

void Seats::Clear() {
    places_ = {};
    acrossDevices_ = false;
    SeatEveryDevice(0);
}

int Seats::SeatOf(Device device) const {
    for (int i = 0; i < MaxSeats; ++i)
        if (places_[i].taken && places_[i].device == device) return i + 1;
    // The robot gets no fallback seat, so its input can't land on the one the player's devices
    // share.
    return device.kind == Device::Kind::Robot ? 0 : everyDevice_;
}

int Seats::Count() const {
    int n = 0;
    for (const Place& place : places_) n += place.taken ? 1 : 0;
    return n;
}

const SeatInput& Seats::Pending(int seat) const {
    // One shared empty input, so the returned reference stays valid for a seat that is free or out
    // of range.
    static const SeatInput none;
    return seat >= 1 && seat <= MaxSeats && places_[seat - 1].taken ? places_[seat - 1].input
                                                                    : none;
}

void Seats::Deliver(int seat, const SeatInput& input) {
    if (seat < 1 || seat > MaxSeats || !places_[seat - 1].taken) return;
    // Holds for a single Frame, which drops the flag again.
    places_[seat - 1].delivered = true;
    places_[seat - 1].deliveredInput = input;
}

void Seats::Press(Device device, Button button) {
    if (JoinOnScreen(device, button)) return;
    if (const int seat = SeatOf(device)) places_[seat - 1].input.Press(button);
}

void Seats::Stick(Device device, engine::Vec2 deflection) {
    const int seat = SeatOf(device);
    // The shared seat's place is held by the Every device, so a real gamepad playing it doesn't
    // match the holder and has its stick added to the others.
    if (seat && seat == everyDevice_ && !(places_[seat - 1].device == device)) {
        StickOfEveryDevice(device, deflection);
        return;
    }
    if (seat) {
        places_[seat - 1].input.stickX = deflection.x;
        places_[seat - 1].input.stickY = deflection.y;
    }
}

void Seats::StickOfEveryDevice(Device device, engine::Vec2 deflection) {
    std::size_t i = 0;
    while (i < otherCount_ && !(others_[i].device == device)) ++i;
    if (i == otherCount_) {
        // With the table full, a further device's stick is ignored, though its presses still
        // count.
        if (otherCount_ == others_.size()) return;
        others_[otherCount_++] = {device, {}};
    }
    // Each device replaces only its own share, so one stick going back to zero leaves the others'
    // push in place.
    others_[i].stick = deflection;
    engine::Vec2 sum{};
    for (std::size_t k = 0; k < otherCount_; ++k) sum = sum + others_[k].stick;
    sum = sum.ClampedTo(1.0f);
    places_[everyDevice_ - 1].input.stickX = sum.x;
    places_[everyDevice_ - 1].input.stickY = sum.y;
}

// On the join screen a press of a new device takes the next place; start from a device that
// has joined begins the level for everyone.
bool Seats::JoinOnScreen(Device device, Button button) {
    if (!JoinPanelUI::IsOpen()) return false;
    JoinPanelUI* screen = JoinScreen();
    if (!screen) return false;
    const int seat = SeatOf(device);
    if (!seat) {
        if (screen->Joined() == 0)
            for (Place& place : places_) place = {};  // a new party
        if (const int joined = screen->Join()) Seat(joined, device);
    } else if (button == SeatInput::Start) {
        screen->StartTogether();
    }
    // The press is used up even if it joined nobody, so it can't also act in the game.
    return true;
}

void Seats::Lost(Device device) {
    const int seat = SeatOf(device);
    if (!seat) return;
    if (JoinPanelUI::IsOpen()) {
        if (JoinPanelUI* screen = JoinScreen()) screen->Leave(seat);
        Remove(seat);
        return;
    }
    // A stick keeps its last value between reports, so without this the seat would go on moving
    // with its device gone.
    places_[seat - 1].input = {};
    if (acrossDevices_) return;
    if (InputController* input = Input()) input->SeatLost(seat);
}

void Seats::Back(Device device) {
    if (const int seat = SeatOf(device))
        if (InputController* input = Input()) input->SeatRegained(seat);
}

// The places after a leaver move up one, as the join screen's do.
void Seats::Remove(int seat) {
    // When seat 1 leaves, the device of seat 2 plays seat 1 from then on, along with its pending
    // input.
    for (int i = seat - 1; i + 1 < MaxSeats; ++i) places_[i] = places_[i + 1];
    places_[MaxSeats - 1] = {};
}

void Seats::Frame() {
    InputController* input = Input();
    for (int seat = 1; seat <= MaxSeats; ++seat) {
        Place& place = places_[seat - 1];
        if (!place.taken) continue;
        const SeatInput& given = place.delivered ? place.deliveredInput : place.input;
        if (input && InputController::IsCoop()) {
            if (onPress)
                for (SeatInput::Button button : kButtons)
                    if (given.Pressed(button)) onPress(seat, button);
            input->ApplySeatInput(seat, given);
        }
        // Done even when no shared game took the input, so old presses can't pile up and go off
        // later. The stick is kept, as a device need not report it every frame.
        place.input.pressed = 0;
        place.delivered = false;
    }
}

InputController* Seats::Input() {
    // Searches the scene only while the handle is empty, not on every call.
    if (!input_) input_ = world_.GetScene().FindFirstActive<InputController>();
    return input_.Get();
}

JoinPanelUI* Seats::JoinScreen() {
    if (!joinScreen_) joinScreen_ = world_.GetScene().FindFirstActive<JoinPanelUI>();
    return joinScreen_.Get();
}

}  // namespace play
