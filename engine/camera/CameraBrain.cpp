#include "engine/camera/CameraBrain.h"

namespace engine {

void CameraBrain::Advance(float) {}

}  // namespace engine
