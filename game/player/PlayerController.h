#pragma once

#include "engine/scene/Component.h"

namespace Stovenic::Player {

// A chef avatar. Stations only receive it when it works at them and pass it on in their events.
class PlayerController : public engine::Component {};

}  // namespace Stovenic::Player
