/*
 * Checks tweens that animate one named property of a Material. Each tween is started on the
 * world's tween system and advanced by moving the manual clock and running a frame. The tests
 * cover two colours moving side by side on one material, and a tween whose target is a renderer's
 * own copy that gets destroyed.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialTweens.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/world/World.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Material;
using engine::MaterialTweens;

class MaterialTweensTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::World world{clock};
    Material cardLook;

    void Frame(double seconds) {
        clock.Advance(seconds);
        world.Frame();
    }
};

TEST_F(MaterialTweensTest, NamedColourMovesFromItsCurrentValueAndOnlyThatNameIsReplaced) {
    const int emission = engine::Shader::PropertyToID("_EmissionColor");
    cardLook.SetMainColor(Color::White());
    cardLook.SetColor(emission, {0, 0, 0, 1});
    // The colours below still move at time scale 0, so these tweens follow unscaled time.
    world.SetTimeScale(0.0f);
    world.Tweens().Start(MaterialTweens::TweenColor(cardLook, Material::ColorId(), {1, 0, 0, 1},
                                                    0.2f, Ease::Linear));
    world.Tweens().Start(
        MaterialTweens::TweenColor(cardLook, emission, {0, 0, 1, 1}, 0.2f, Ease::Linear));
    // Half of 0.2 s has passed: green falls from 1 to 0.5 and the emission's blue rises from 0 to
    // 0.5.
    Frame(0.1);
    EXPECT_NEAR(cardLook.MainColor().g, 0.5f, 1e-4f);
    EXPECT_NEAR(cardLook.GetColor(emission).b, 0.5f, 1e-4f);

    // Back to white: replaces the red flash, leaves the emission tween running.
    world.Tweens().Start(MaterialTweens::TweenColor(cardLook, Material::ColorId(), Color::White(),
                                                    0.2f, Ease::Linear));
    Frame(0.1);
    EXPECT_NEAR(cardLook.GetColor(emission).b, 1.0f, 1e-4f);
    // The white tween started at 0.1 s and ends at 0.3 s, where it must land exactly on its
    // target.
    Frame(0.1);
    EXPECT_EQ(cardLook.MainColor(), Color::White());
}

TEST_F(MaterialTweensTest, FloatTweenAndADestroyedOwnCopyEndsItsTweens) {
    const int gloss = engine::Shader::PropertyToID("_Glossiness");
    auto* soup = world.GetScene().CreateObject("soup")->AddComponent<engine::MeshRenderer>();
    soup->material = &cardLook;
    Material* own = soup->GetOwnMaterial();
    world.Tweens().Start(MaterialTweens::TweenFloat(*own, gloss, 1.0f, 1.0f, Ease::Linear));
    Frame(0.25);
    // The property was never set, so the tween starts from 0 and reaches 0.25 after a quarter of
    // its second.
    EXPECT_NEAR(own->GetFloat(gloss), 0.25f, 1e-4f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u);
    world.GetScene().Destroy(soup->gameObject());
    Frame(0.25);  // the copy goes at the end of this frame
    Frame(0.25);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(cardLook.HasProperty(gloss));
}

}  // namespace
