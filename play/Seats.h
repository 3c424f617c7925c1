#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "game/player/InputController.h"
#include "game/player/SeatInput.h"
#include "game/ui/JoinPanelUI.h"

namespace engine {
class World;
}

namespace play {

// A controller one player holds in a shared game: a half of the keyboard, a gamepad (by its
// number), a script's player or the robot; "every device" stands for all of one player's; a
// remote one is a player on another device of a game across devices; the touch controls are the
// phone's own screen.
struct Device {
    enum class Kind : std::uint8_t {
        KeyboardLeft,
        KeyboardRight,
        Gamepad,
        Script,
        Robot,
        Every,
        Remote,
        Touch
    };
    Kind kind = Kind::Gamepad;
    int index = 0;
    bool operator==(const Device&) const = default;
};

// Who sits where in a shared game, and what each seat gives this frame. Front ends report each
// device's presses and stick; on the join screen a press joins its device to the next place
// (start starts the level once its device has joined), in a level it becomes its seat's input.
// Once a frame, before the world's input step, Frame hands every seat's input to the game and
// clears the presses. A device lost in a level holds the level (the game shows why); lost on the
// join screen it leaves its place.
class Seats {
  public:
    using Button = Stovenic::Player::SeatInput::Button;
    static constexpr int MaxSeats = Stovenic::Player::PlayerController::MaxSeats;

    explicit Seats(engine::World& world) : world_(world) {}

    // Seats a device at once, without the join screen (the simulator's players, the robot).
    void Seat(int seat, Device device);
    // Every device not seated plays `seat` (one player beside the robot, on any controller);
    // 0 for none. Their sticks add up.
    void SeatEveryDevice(int seat);
    void Clear();
    // The seats are a game across devices (until Clear): a device lost here holds no level, as
    // the others' games would go on without the hold.
    void PlayAcrossDevices() { acrossDevices_ = true; }
    // The seat of a device, 0 for none.
    int SeatOf(Device device) const;
    int Count() const;

    void Press(Device device, Button button);
    void Stick(Device device, engine::Vec2 deflection);
    void Lost(Device device);
    void Back(Device device);

    void Frame();
    // This frame's input of a seat so far (empty for a seat no device holds).
    const Stovenic::Player::SeatInput& Pending(int seat) const;
    // The input Frame hands the game for a seat this frame instead of its devices' (a game across
    // devices plays every seat from the inputs all devices agree on); the devices keep theirs.
    void Deliver(int seat, const Stovenic::Player::SeatInput& input);

    // Hears every press a seat hands to the game, with its seat (the simulator's trace).
    std::function<void(int seat, Button button)> onPress;

  private:
    struct Place {
        bool taken = false;
        Device device;
        Stovenic::Player::SeatInput input;
        bool delivered = false;  // this frame's input comes from Deliver
        Stovenic::Player::SeatInput deliveredInput;
    };

    struct Other {
        Device device;
        engine::Vec2 stick;
    };

    Stovenic::Player::InputController* Input();
    void StickOfEveryDevice(Device device, engine::Vec2 deflection);
    Stovenic::UI::JoinPanelUI* JoinScreen();
    bool JoinOnScreen(Device device, Button button);
    void Remove(int seat);

    engine::World& world_;
    std::array<Place, MaxSeats> places_{};
    int everyDevice_ = 0;
    bool acrossDevices_ = false;
    std::array<Other, 8> others_{};  // the sticks of the devices playing `everyDevice_`
    std::size_t otherCount_ = 0;
    engine::Handle<Stovenic::Player::InputController> input_;
    engine::Handle<Stovenic::UI::JoinPanelUI> joinScreen_;
};

const char* ButtonName(Stovenic::Player::SeatInput::Button button);

}  // namespace play
