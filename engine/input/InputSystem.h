#pragma once

namespace engine {

class World;

// Delivers queued input (actions, device notifications) at the start of a frame.
class InputSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}
    void Dispatch();

private:
    World& world_;
};

}  // namespace engine
