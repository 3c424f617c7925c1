#pragma once

namespace engine {

class World;
class Scene;

// Rigid bodies, colliders and trigger volumes on the fixed step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    // Integrates bodies by one fixed step and reports trigger enter and leave.
    void Step(Scene& scene, float dt);
    // Forgets everything of the scene that is going away.
    void OnSceneUnloaded();

private:
    World& world_;
};

}  // namespace engine
