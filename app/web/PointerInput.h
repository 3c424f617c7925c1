#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Canvas;
class World;
}  // namespace engine

namespace web {

class WebCanvas;

// Touches and the mouse on the canvas. Every finger is followed on its own (the browser's touch
// events, not one emulated mouse pointer), so the stick and a button work at once. Events are
// queued as they arrive and handed to the engine's UI before the frame's input step, so the game
// sees them at a fixed place in its frame.
//
// Two kinds of tap are the front end's own business: `interceptDown` may claim a touch before
// the UI sees it (the full-screen ad takes any tap to close), and a tap that hit no control goes
// to `onFreeTap` (a tap on the initial menu starts the game).
class PointerInput {
  public:
    PointerInput(engine::World& world, const WebCanvas& canvas);
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    std::function<bool(engine::Vec2)> interceptDown;
    std::function<void(engine::Vec2)> onFreeTap;
    // A tap on a button of the touch controls in a room's game (DeliverToControls).
    std::function<void(const engine::Button&)> onControlTap;

    // Registers the browser callbacks on the canvas.
    void Attach();
    // Hands the queued events to the engine's UI; called once a frame before input.
    void Deliver();
    // In a room's game, where a click on the game's own UI would reach this device's game alone:
    // only the touch controls on `controls` (none: nothing) take touches. Their stick follows
    // its finger as ever; a tap on one of their buttons goes to `onControlTap` instead of
    // clicking it. Any other tap goes to `onFreeTap` (the front end's own: the seat's start at
    // the title), the UI never seeing it.
    void DeliverToControls(const engine::Canvas* controls);
    // Whether a finger (or the mouse) that went down on the button is still down.
    bool Holds(const engine::Button* button) const;
    // The buttons fingers went down on and still hold (nullptr for the other fingers).
    std::array<const engine::Button*, 8> HeldButtons() const;
    // Whether a finger (not the mouse) went down since the last delivery.
    bool TouchDownQueued() const;

    // The mouse's pointer id; touch ids are the browser's touch identifiers.
    static constexpr int kMouseId = 0x7fffffff;

    // Called from the browser callbacks (page coordinates in CSS pixels).
    enum class Phase { Down, Move, Up, Cancel };
    void Queue(Phase phase, int id, double cssX, double cssY);
    // Every finger lifts without clicking at the next delivery (the page lost the focus).
    void CancelAll() { cancelAll_ = true; }

  private:
    struct Event {
        Phase phase = Phase::Down;
        int id = 0;
        engine::Vec2 screen;
    };
    struct Finger {
        int id = -1;
        bool free = false;   // started on no control: a tap when it lifts
        bool aside = false;  // on a control's button the UI does not see (a room's game)
        engine::Handle<engine::Button> button;
    };

    void CancelIfAsked();
    void Handle(const Event& e);
    void HandleInRoom(const Event& e, const engine::Canvas* controls);
    Finger* FindFinger(int id);

    engine::World& world_;
    const WebCanvas& canvas_;
    static constexpr std::size_t kQueueSize = 128;
    std::array<Event, kQueueSize> queue_{};
    std::size_t queued_ = 0;
    std::array<Finger, 8> fingers_{};
    bool mouseDown_ = false;
    bool cancelAll_ = false;
};

}  // namespace web
