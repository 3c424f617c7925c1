/*
 * Checks when a ParticleEffect plays, emits and ends, using simulated frames of 0.1 s. Make builds
 * the effect with a 1 s duration and 0.5 s particles, and the tests then drive it through object
 * activation or direct Play and Stop calls. Playing and emitting are separate states, because
 * particles outlive the emission.
 */
#include <gtest/gtest.h>

#include "engine/gfx/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::ParticleEffect;

class ParticleEffectTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::World world{clock};

    ParticleEffect* Make(bool looping, bool playOnEnable, bool active) {
        auto& scene = world.GetScene();
        // The build bracket lets the fields and the active state be set before the component is
        // enabled, so playOnEnable is read with its final value.
        scene.BeginBuild();
        engine::GameObject* go = scene.CreateObject("smoke");
        auto* fx = go->AddComponent<ParticleEffect>();
        fx->looping = looping;
        fx->playOnEnable = playOnEnable;
        fx->duration = 1.0f;
        fx->startLifetime = 0.5f;
        go->SetActive(active);
        scene.EndBuild();
        return fx;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(0.1);
            world.Frame();
        }
    }
};

TEST_F(ParticleEffectTest, ActivatingTheObjectPlaysAndDeactivatingStops) {
    ParticleEffect* smoke = Make(true, true, false);
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->gameObject()->SetActive(true);
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_EQ(smoke->PlayCount(), 1);
    // Three seconds is three times the duration, so an effect that did not loop would have
    // finished.
    Frames(30);
    EXPECT_TRUE(smoke->IsEmitting());  // looping goes on
    smoke->gameObject()->SetActive(false);
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(ParticleEffectTest, OneShotEmitsForItsDurationAndEndsWhenItsParticlesHaveLived) {
    ParticleEffect* dash = Make(false, false, true);
    EXPECT_FALSE(dash->IsPlaying());
    dash->Play();
    Frames(5);  // 0.5 s
    EXPECT_TRUE(dash->IsEmitting());
    // Emission ends at 1.0 s, but a particle born just before that lives until about 1.5 s, hence
    // playing without emitting.
    Frames(6);  // 1.1 s: done emitting, particles still alive
    EXPECT_FALSE(dash->IsEmitting());
    EXPECT_TRUE(dash->IsPlaying());
    Frames(5);  // 1.6 s
    EXPECT_FALSE(dash->IsPlaying());

    dash->Play();
    dash->Play();  // restarts
    // One play at the start of the test plus two here.
    EXPECT_EQ(dash->PlayCount(), 3);
    EXPECT_EQ(dash->ElapsedTime(), 0.0f);
    dash->Stop();
    EXPECT_FALSE(dash->IsPlaying());
}

TEST_F(ParticleEffectTest, StandsStillWhileTheGameIsPaused) {
    ParticleEffect* dash = Make(false, false, true);
    dash->Play();
    Frames(3);
    const float before = dash->ElapsedTime();
    world.SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(dash->ElapsedTime(), before);
    EXPECT_TRUE(dash->IsPlaying());
}

}  // namespace
