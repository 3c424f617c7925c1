/*
 * Draws one of the authored clips from the world's random source at each call and plays it once,
 * with no memory of the last pick.
 */
#include "game/utils/PlayAudioFromAnimationEvent.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/random/Random.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace Stovenic::Utils {

void PlayAudioFromAnimationEvent::PlayAudioHit() {
    if (audioClips.empty()) return;
    const int count = static_cast<int>(audioClips.size());
    // The index is used unchecked, so Range must leave out its upper end: three clips give 0, 1 or
    // 2.
    const int index = GetWorld().GetRandom().Range(0, count);
    GetWorld().Audio().PlayOneShot(audioClips[static_cast<std::size_t>(index)].Get(), 1.0f);
}

}  // namespace Stovenic::Utils

using Stovenic::Utils::PlayAudioFromAnimationEvent;

STOVENIC_REGISTER_COMPONENT(PlayAudioFromAnimationEvent, "PlayAudioFromAnimationEvent") {
    t.Field("audioClips", &PlayAudioFromAnimationEvent::audioClips);
}

// Animation events call it by name.
STOVENIC_REGISTER_OPERATION(Stovenic::Utils::PlayAudioFromAnimationEvent, PlayAudioHit);
