#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class World;
}  // namespace engine
namespace play {
class StickFeed;
}

namespace testsupport {

// A second player on the second chef who presses at random, with only the player's channels.
// While the first chef is in control it now and then taps that chef's switch button to take
// the stick; while its own chef is in control it taps that chef's buttons (pick up, interact,
// chop), dashes, drags the on-screen stick in random directions, and at times switches back.
// It tells whose turn it is the way a person does: by which chef's buttons are on the screen.
// The same seed presses the same way.
class ChaosPlayer {
  public:
    ChaosPlayer(engine::World& world, play::StickFeed& stick, std::uint64_t seed)
        : world_(world), stick_(stick), random_(seed) {}

    // Once a frame before input is delivered, after the bot has had its turn at the stick.
    // `playing`: a level is on.
    void Frame(double realTime, bool playing);

    // Taps and drags that reached the game (a tap on a hidden button does not count).
    long long Presses() const { return presses_; }
    // Times it took the stick from the first chef.
    long long Takeovers() const { return takeovers_; }
    // Frames of play in which the second chef was in control.
    long long FramesInControl() const { return framesInControl_; }

  private:
    enum ButtonId { kSwitch1, kPickUp2, kInteract2, kChop2, kSwitch2, kButtonCount };

    void ActInControl(double realTime);
    void ActWaiting();
    bool Click(ButtonId id);
    engine::Button* Find(ButtonId id);
    void EndDrag();
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    engine::World& world_;
    play::StickFeed& stick_;
    std::mt19937_64 random_;
    engine::Handle<engine::Button> buttons_[kButtonCount];
    double nextAction_ = 0.0;
    double dragUntil_ = -1.0;
    bool dragging_ = false;
    engine::Vec2 drag_;
    long long presses_ = 0;
    long long takeovers_ = 0;
    long long framesInControl_ = 0;
};

}  // namespace testsupport
