#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(Scene&, float) {}
void PhysicsWorld::OnSceneUnloaded() {}

}  // namespace engine
