/*
 * Tracks the playback clock of a particle effect; no particles are simulated here. Play resets the
 * clock and bumps the count, OnFrame advances it, and IsEmitting derives the emission window from
 * it.
 */
#include "engine/gfx/ParticleEffect.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::IsEmitting() const { return playing_ && (looping || elapsed_ < duration); }

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::OnFrame() {
    if (!playing_) return;
    elapsed_ += Time().deltaTime;
    // The extra lifetime lets the last particles finish. With duration 1 and startLifetime 2,
    // emission ends at 1 second and playing ends at 3.
    if (!looping && elapsed_ >= duration + startLifetime) playing_ = false;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::ParticleEffect, "ParticleEffect") {
    t.Field("effect", &engine::ParticleEffect::effect);
    t.Field("color", &engine::ParticleEffect::color);
    t.Field("looping", &engine::ParticleEffect::looping);
    t.Field("playOnEnable", &engine::ParticleEffect::playOnEnable);
    t.Field("duration", &engine::ParticleEffect::duration);
    t.Field("startLifetime", &engine::ParticleEffect::startLifetime);
    t.Field("startSize", &engine::ParticleEffect::startSize);
    t.Field("startSpeed", &engine::ParticleEffect::startSpeed);
    t.Field("emissionRate", &engine::ParticleEffect::emissionRate);
    t.Field("burstCount", &engine::ParticleEffect::burstCount);
}
