#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace sim {

// The scripted stick, fed to the game the way a finger on the phone's screen would be: through
// the scene's active on-screen joystick, whose listener writes the stored settings "h" and "v"
// that the avatars read. A scene without an active joystick gets those two settings written
// directly instead, so scripted movement still arrives; Route() says which way was taken.
class StickFeed {
  public:
    enum class Route { None, Joystick, Settings };

    explicit StickFeed(engine::World& world) : world_(world) {}

    // Held from now on and reported again every frame until Release.
    void Hold(engine::Vec2 deflection);
    void Release();
    // Called once a frame before input is delivered.
    void Frame();

    bool Held() const { return held_; }
    engine::Vec2 Value() const { return value_; }
    Route LastRoute() const { return route_; }

  private:
    engine::World& world_;
    engine::Vec2 value_;
    bool held_ = false;
    bool releasePending_ = false;
    Route route_ = Route::None;
};

}  // namespace sim
