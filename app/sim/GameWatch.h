#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/player/InputController.h"

namespace engine {
class World;
}
namespace Stovenic::Model {
class Order;
}
namespace Stovenic::Appliances {
class Plate;
}

namespace sim {

class SimOutput;

// Follows the game through its class-wide events: prints them as EVENT lines when tracing and
// keeps the run's tallies for the summary. It subscribes before the scene is built, so it hears
// each event before the game's own listeners act on it, and stays subscribed across reloads.
//
// Three things the game announces without an event are watched at the edges of every frame and
// before every event instead: the time scale, the centre notification's label and the game-over
// menu opening (its stars follow the level's thresholds as the menu shows them).
class GameWatch {
  public:
    GameWatch(engine::World& world, SimOutput& out, bool print);
    ~GameWatch();
    GameWatch(const GameWatch&) = delete;
    GameWatch& operator=(const GameWatch&) = delete;

    void Poll();

    int Score() const { return score_; }
    int Stars() const { return stars_; }
    int Delivered() const { return delivered_; }
    int Expired() const { return expired_; }
    bool GameOver() const { return gameOver_; }

  private:
    template <auto Handler, typename Event>
    void Link(Event& event, bool on);
    void Connect(bool on);

    void HandleLevelStart();
    void HandleCountdownTick(int timeRemaining);
    void HandleTimeIsOver();
    void HandleScoreUpdate(int score, int delta);
    void HandleOrderSpawned(Stovenic::Model::Order* order);
    void HandleOrderExpired(Stovenic::Model::Order* order);
    void HandleOrderDelivered(Stovenic::Model::Order* order, int tipCalculated);
    void HandlePlateDropped(Stovenic::Appliances::Plate* plate);
    void HandlePlateMissing();
    void HandleSwitchPlayerController(
        Stovenic::Player::InputController::PlayerControllerIndex index);

    void PollTimeScale();
    void PollNotification();
    void PollGameOverMenu();
    // The recipe's kinds joined by commas: "Tomato,Tomato,Tomato".
    const std::string& KindsOf(const Stovenic::Model::Order* order);
    int StarsFor(int score) const;

    engine::World& world_;
    SimOutput& out_;
    bool print_;
    float timeScale_;
    engine::Handle<engine::TextLabel> notificationLabel_;
    std::string notification_;
    engine::Handle<engine::GameObject> gameOverMenu_;
    bool gameOverMenuOpen_ = false;
    std::string kinds_;
    int score_ = 0;
    int stars_ = 0;
    int delivered_ = 0;
    int expired_ = 0;
    bool gameOver_ = false;
};

}  // namespace sim
