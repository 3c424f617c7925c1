#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/math/Vec2.h"
#include "play/Seats.h"

namespace engine {
class World;
}

namespace web {

class GameParts;

// The keyboard, as on the desktop: every key press goes to the input actions as
// "<Keyboard>/name" (the kitchen's bindings decide what it does); WASD and the arrows steer the
// chef through the on-screen stick; while a menu control is selected they move the selection
// and Enter or Space presses the selected button. Any key closes the full-screen ad. In a shared
// game each half of the keyboard is a player's controller: its keys go to the seats instead.
class KeyboardInput {
  public:
    KeyboardInput(engine::World& world, const GameParts& parts);
    ~KeyboardInput();
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    void Attach();
    // The seats of a shared game, for the keys of the keyboard halves while it is on.
    void SetSeats(play::Seats* seats) { seats_ = seats; }
    // Each keyboard half's held movement keys as its seat's stick.
    void SteerSeats();
    // Hands the queued presses over; called once a frame before input.
    void Deliver();
    // In a room's game: only the presses of a seat's keys, to the seat; the rest is dropped, as
    // it would reach this device's game alone.
    void DeliverToSeats();
    // Whether a key of the game was pressed since the last delivery.
    bool PressesQueued() const { return pressed_ > 0; }
    // The held movement keys as a stick direction (length up to 1).
    engine::Vec2 Direction() const;
    // Drops held keys (the page lost focus and will not see their release).
    void ReleaseAll();

    // The control name of a KeyboardEvent.code ("KeyE" -> "e", "ArrowUp" -> "upArrow") into
    // `name`; false (and `name` untouched) for keys the game has no name for.
    static bool ControlName(const char* code, std::string& name);

    // Called from the browser callbacks. True when the page must not act on the key itself.
    bool Key(const char* code, bool down, bool repeat);

  private:
    enum Held { Up, Down, Left, Right, HeldCount };
    static int HeldIndex(const char* code);
    bool PressAtSeat(const std::string& path);

    engine::World& world_;
    const GameParts& parts_;
    std::array<bool, HeldCount> held_{};
    static constexpr std::size_t kQueueSize = 32;
    struct Press {
        std::string path;  // "<Keyboard>/e"; the storage is kept, so pressing allocates nothing
        bool repeat = false;
    };
    std::array<Press, kQueueSize> presses_;
    std::size_t pressed_ = 0;
    std::string name_;  // scratch for the key being handled
    play::Seats* seats_ = nullptr;
    // The movement keys of each half: WASD, then the arrows, in up, down, left, right order.
    std::array<bool, 8> halfHeld_{};
};

}  // namespace web
