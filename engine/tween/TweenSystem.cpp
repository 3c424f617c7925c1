#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenSystem::Advance(float) {}
void TweenSystem::Clear() {}

}  // namespace engine
