/*
 * Registers AudioClip and its sound field with the type registry.
 */
#include "engine/audio/AudioClip.h"

#include "engine/reflect/TypeRegistry.h"

STOVENIC_REGISTER_RECORD(engine::AudioClip, "AudioClip") { t.Field("sound", &engine::AudioClip::sound); }
