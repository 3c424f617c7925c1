#pragma once

namespace engine {

class World;

// Widget-wide state: the selection focus.
class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

private:
    World& world_;
};

}  // namespace engine
