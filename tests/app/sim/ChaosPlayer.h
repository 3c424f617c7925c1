#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vec2.h"

namespace engine {
class World;
}
namespace sim {
class StickFeed;
}

namespace simtest {

// A second player who presses at random: the second chef's on-screen buttons (pick up,
// interact, chop, switch), the dash, and short drags of the on-screen stick in random
// directions. Only the player's channels are used. The same seed presses the same way.
class ChaosPlayer {
  public:
    ChaosPlayer(engine::World& world, sim::StickFeed& stick, std::uint64_t seed)
        : world_(world), stick_(stick), random_(seed) {}

    // Once a frame before input is delivered, after the bot has set the stick, so that a drag in
    // progress wins over the bot's steering. `playing`: a level is on.
    void Frame(double realTime, bool playing);

    long long Presses() const { return presses_; }

  private:
    void Act(double realTime);
    void Click(const char* button);
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    engine::World& world_;
    sim::StickFeed& stick_;
    std::mt19937_64 random_;
    double nextAction_ = 0.0;
    double dragUntil_ = -1.0;
    engine::Vec2 drag_;
    long long presses_ = 0;
};

}  // namespace simtest
