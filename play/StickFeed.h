#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Joystick;
class World;
}  // namespace engine

namespace play {

// The one way a front end moves the chefs without a finger: scripts, the bot, keys and gamepads
// all feed the stick the way a finger on the phone's screen would, through the on-screen
// joystick, whose listener writes the stored settings "h" and "v" that the avatars read. A finger
// on the stick has the last word; the feed waits until it lifts. A scene without a joystick gets
// those two settings written directly instead, so the movement still arrives; LastRoute() says
// which way was taken.
class StickFeed {
  public:
    enum class Route { None, Joystick, Settings };

    explicit StickFeed(engine::World& world) : world_(world) {}

    // Held from now on and reported again every frame until Release.
    void Hold(engine::Vec2 deflection);
    void Release();
    // Holds a device's direction this frame, or lets go when it is zero.
    void Steer(engine::Vec2 direction);
    // Called once a frame before input is delivered: drives the scene's first active joystick.
    void Frame();
    // The same with the joystick the front end shows (null: none).
    void Frame(engine::Joystick* joystick);

    bool Held() const { return held_; }
    engine::Vec2 Value() const { return value_; }
    Route LastRoute() const { return route_; }

  private:
    engine::World& world_;
    engine::Vec2 value_;
    bool held_ = false;
    bool releasePending_ = false;
    bool driving_ = false;  // the joystick is pressed because of this feed, not a finger
    Route route_ = Route::None;
};

}  // namespace play
