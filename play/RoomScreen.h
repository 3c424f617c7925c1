#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
class World;
}  // namespace engine

namespace play {

class RoomGame;

// A room's screen drawn by the game's own UI, over whatever scene is loaded: while the room is
// made or joined, who is in and who is awaited (with the link the others open), and why a room
// ended. A full-screen panel on top of every other canvas, which takes every touch and click so
// that the menus below stay as they are; its one button leaves the room (or, once the room has
// ended, goes back to the menu). Rebuilt in a new scene (the title after a room's game).
class RoomScreen {
  public:
    static constexpr int kSortingOrder = 1000;  // above every authored canvas
    static constexpr std::string_view kObjectName = "RoomScreen";

    explicit RoomScreen(engine::World& world) : world_(world) {}

    // Shows the room's state (`link`: what the others open to join, once the room has a code),
    // or nothing while no room is being joined, waited for or has ended.
    void Show(const RoomGame& room, std::string_view link);
    bool Shown() const;

    // The player pressed the screen's button.
    std::function<void()> onLeave;

    // The screen's words, for the front ends that draw the room their own way and for tests.
    static std::string Title(const RoomGame& room);
    static std::string Status(const RoomGame& room);
    static std::string Place(const RoomGame& room, int seat);  // "Chef 1: you"
    static std::string ButtonText(const RoomGame& room);

  private:
    void Build();
    void Pressed();
    engine::TextLabel* Label(engine::GameObject& parent, const char* name, float y, float size);

    engine::World& world_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::TextLabel> title_, status_, link_, buttonText_;
    std::array<engine::Handle<engine::TextLabel>, 4> places_{};
};

}  // namespace play
