#pragma once

namespace engine {
class World;
}

namespace sim {

class SimOutput;

// Follows the game through its class-wide events: prints them as EVENT lines when tracing and
// keeps the run's tallies for the summary. It subscribes before the scene is built, so it hears
// each event before the game's own listeners act on it, and stays subscribed across reloads.
class GameWatch {
  public:
    GameWatch(engine::World& world, SimOutput& out, bool print);
    ~GameWatch();
    GameWatch(const GameWatch&) = delete;
    GameWatch& operator=(const GameWatch&) = delete;

    // Notices time-scale changes; called at the edges of every frame and before every event.
    void Poll();

    int Score() const { return score_; }
    int Stars() const { return stars_; }
    int Delivered() const { return delivered_; }
    int Expired() const { return expired_; }

  private:
    engine::World& world_;
    SimOutput& out_;
    bool print_;
    float timeScale_;
    int score_ = 0;
    int stars_ = 0;
    int delivered_ = 0;
    int expired_ = 0;
};

}  // namespace sim
