#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A particle effect the renderer draws as billboards ("white_smoke", "stars", "dash_puff").
// The effect runs on game time: it stands still while the game is paused.
//
// Playing: Play() starts a cycle from the beginning (also when already playing); Stop() ends it
// at once. A looping effect plays until stopped; a one-shot one emits for `duration` and counts
// as playing until its last particle has lived out `startLifetime`. With `playOnEnable` the
// effect starts whenever its object becomes active, and deactivating the object stops it.
class ParticleEffect : public Component {
  public:
    // Authored.
    std::string effect;
    Color color = Color::White();
    bool looping = true;
    bool playOnEnable = true;
    float duration = 1.0f;       // seconds of emission per cycle
    float startLifetime = 1.0f;  // seconds each particle lives
    float startSize = 0.2f;      // world units
    float startSpeed = 1.0f;     // world units per second
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at once when a cycle starts

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Still emitting new particles (a one-shot effect stops emitting after `duration`).
    bool IsEmitting() const;
    // Game seconds since the last Play().
    float ElapsedTime() const { return elapsed_; }
    // How many times Play() started a cycle; the renderer restarts bursts when it changes.
    int PlayCount() const { return playCount_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
