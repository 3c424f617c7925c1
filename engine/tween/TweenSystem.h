#pragma once

namespace engine {

class World;

// Runs every tween and tween sequence on real time.
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    void Advance(float realDelta);
    void Clear();

private:
    World& world_;
};

}  // namespace engine
