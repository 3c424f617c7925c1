#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Stovenic::Utils {

// Plays one clip, picked at random, when an animation event calls it (footsteps, knife hits).
class PlayAudioFromAnimationEvent : public engine::Component {
  public:
    std::vector<engine::Handle<engine::AudioClip>> audioClips;  // authored

    void PlayAudioHit();
};

}  // namespace Stovenic::Utils
