#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// An authored sound, referenced by components. The game ships no audio files: `sound` names
// the synthesised clip a front end makes for it ("pickup", "beep", ...).
class AudioClip : public Object {
public:
    std::string sound;
};

}  // namespace engine
