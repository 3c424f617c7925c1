#pragma once

namespace engine {

class World;

// Shows the enabled virtual camera and blends between cameras.
class CameraBrain {
public:
    explicit CameraBrain(World& world) : world_(world) {}
    void Advance(float realDelta);

private:
    World& world_;
};

}  // namespace engine
