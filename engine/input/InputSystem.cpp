#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::Dispatch() {}

}  // namespace engine
