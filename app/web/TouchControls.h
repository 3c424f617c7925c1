#pragma once

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ControlHints.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Joystick;
class OperationButton;
class Scene;
class World;
}  // namespace engine

namespace play {
class Seats;
}

namespace web {

class GameParts;
class PointerInput;

// The phone's controls are the kitchen's own: a canvas with the floating on-screen stick (its
// settings writer carries the stick to the chefs through "h" and "v") and buttons bound to the
// game's on-screen operations, the chef-specific ones in the groups the game shows for the chef
// in control. The renderer draws them like the rest of the HUD and the engine's UI routes the
// touches; this class only decides when they are on the screen (in the solo game, while the
// chefs take orders, not under a menu, whose buttons must get the taps, and while the player
// plays by touch) and darkens a button while a finger holds it. A player on keys or a gamepad
// sees that device's hints from the bindings instead, as on the desktop, until the next touch.
//
// In a room's game the controls are this device's seat's controller, like a keyboard half: the
// stick's value and the buttons' taps become the seat's input (SteerSeat, Tap) and reach the
// game only as every device plays it. Nothing of them acts on the game directly: the stick's
// settings writer is off, the buttons are not clicked (PointerInput::DeliverToControls), and
// the switch and pause, which a shared game has not, are off the screen.
class TouchControls {
  public:
    explicit TouchControls(const GameParts& parts) : parts_(parts) {}

    // The seats a room's game gives this device.
    void SetSeats(play::Seats* seats) { seats_ = seats; }
    // Finds the controls of a freshly loaded scene (the canvas holding its stick); `room` when
    // it is a room's game.
    void Find(const engine::Scene& scene, bool room);
    // Once a frame before the touches are handed over.
    void Update(engine::World& world, const PointerInput& pointers);
    // In a room's game: the stick's value as the seat's stick (none while hidden), once a frame
    // before the seats' input is taken; and a tap on one of the buttons as the seat's press.
    void SteerSeat();
    void Tap(const engine::Button& button);
    // What the player used since the last frame: a touch brings the touch controls back, keys
    // or a pad take them off the screen (and out of the kitchen's way) for that device's hints.
    void FollowDevice(const engine::Scene& scene, bool touched, bool keys, bool pad);

    bool Found() const { return root_.Get() != nullptr; }
    bool Visible() const;
    engine::Joystick* Stick() const { return stick_.Get(); }
    engine::Canvas* ControlsCanvas() const { return canvas_.Get(); }
    // The buttons of the controls bound to operations; inactive ones are included.
    const std::vector<engine::Handle<engine::OperationButton>>& Bindings() const {
        return bindings_;
    }

  private:
    struct Held {
        engine::Handle<engine::Image> face;
        engine::Color authored;
    };

    enum class Device { Touch, Keyboard, Gamepad };

    bool ShouldShow() const;
    bool Seated() const;
    void PlayFromSeat();
    void ShowDevice(const engine::Scene& scene);
    void ShowHeld(const PointerInput& pointers);

    const GameParts& parts_;
    play::Seats* seats_ = nullptr;
    bool room_ = false;
    Device device_ = Device::Touch;
    bool hintsShared_ = false;  // the hints shown were made for a shared game
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Joystick> stick_;
    std::vector<engine::Handle<engine::OperationButton>> bindings_;
    std::array<Held, 8> held_{};  // one per finger at most
};

}  // namespace web
