#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/ui/ScreenLayout.h"
#include "game/utils/StateHash.h"

namespace engine {
class World;
}

namespace web {

class GameParts;
class TouchControls;
class WebCanvas;

// What a browser test asks of the running game, as one JSON text: the scene, which menu is
// open, whether the level runs, the chefs (which one is in control, where they stand, what they
// carry and face, their colour), the shared game's players and join screen, the orders, the score,
// the stored stick settings, where the on-screen controls are on the page and the key hints shown
// instead of them, the room of "Play with friends" and the state hash the games of a room
// compare. It listens to the game's class-wide events for what the game keeps to itself (the
// level running, the time left).
class GameQuery {
  public:
    GameQuery(engine::World& world, const GameParts& parts, const TouchControls& controls,
              const WebCanvas& canvas);
    ~GameQuery();
    GameQuery(const GameQuery&) = delete;
    GameQuery& operator=(const GameQuery&) = delete;

    // Called after every scene load: a reloaded scene starts at the menu.
    void HandleSceneLoaded();
    // The state now, with what only the page knows: the audio context's state, whether the
    // renderer has a context to draw with, and the room of "Play with friends". Called by tests
    // between frames, never by the game.
    const std::string& Text(const std::string& audioState, bool drawing,
                            const nlohmann::ordered_json& online);

  private:
    // The game flow (scene, menus, level, score), the kitchen (chefs, orders, crates, stick
    // settings) and the on-screen controls, each one part of the text.
    nlohmann::ordered_json Flow() const;
    nlohmann::ordered_json Kitchen() const;
    nlohmann::ordered_json Controls() const;
    // The shared game: how many play, the join screen's places, and whether the level waits
    // for a lost controller with the line it shows.
    nlohmann::ordered_json Together() const;
    // Where every station, chef, HUD element, order card, control and the banner is on the page,
    // and what of the kitchen is covered or off screen.
    nlohmann::ordered_json Layout();

    void HandleLevelStart();
    void HandleTimeIsOver();
    void HandleCountdownTick(int timeRemaining);
    void HandleNotificationShown(std::string_view text);
    void HandleGameOver(int score, int stars);

    engine::World& world_;
    const GameParts& parts_;
    const TouchControls& controls_;
    const WebCanvas& canvas_;
    bool levelRunning_ = false;
    bool levelOver_ = false;
    int timeRemaining_ = -1;
    std::string notification_;  // the latest centre message and when it came (real time)
    double notificationAt_ = -1.0;
    int finalScore_ = 0;
    int stars_ = -1;  // what the game-over menu showed; -1 before it opened
    Stovenic::UI::ScreenLayout layout_;
    Stovenic::Utils::StateHash stateHash_;
    std::string text_;
};

}  // namespace web
