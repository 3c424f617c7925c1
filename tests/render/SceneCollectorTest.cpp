/*
 * Builds small scenes in code, collects them and checks the draw items and particle billboards
 * that come out. The base fixture makes mesh objects that share one material, and its Frame steps
 * the world and then collects with the same dt, so the scene and the collector's animation time
 * move together. Two derived fixtures add an animated chef and a maker of particle effects. Tests
 * look their items up again after each Frame instead of keeping pointers from an earlier collect.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Animator.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/SceneCollector.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using render::DrawItem;
using render::SceneCollector;

class SceneCollectorTest : public testsupport::WorldFixture {
  protected:
    // Returns the object so that a test can go on to move it, switch off its renderer or give it
    // an Animator.
    GameObject* Mesh(const char* name, const char* mesh, engine::Transform* parent = nullptr,
                     Vec3 local = {}) {
        GameObject* go = scene().CreateObject(name, parent);
        go->transform()->SetLocalPosition(local);
        go->AddComponent<engine::MeshFilter>()->mesh = mesh;
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
        return go;
    }
    const DrawItem* ItemOf(const char* mesh) const {
        // Items know their mesh by index, so the name is translated first. When several items use
        // the mesh the first one is returned; null means that none was collected.
        const int index = SceneCollector::MeshIndex(mesh);
        for (const DrawItem& item : collector.Items())
            if (item.mesh == index) return &item;
        return nullptr;
    }
    // Collects after one frame of `dt` game seconds.
    void Frame(float dt = 1.0f / 60.0f) {
        Step(dt);
        collector.Collect(scene(), dt);
    }

    // Mesh hands this object's address to each renderer, so it has to stay in place for as long as
    // a test collects.
    engine::Material material;
    SceneCollector collector;
};

TEST_F(SceneCollectorTest, MeshesCarryTheirPlacementAndTheRendererValuesOverTheMaterial) {
    material.SetMainColor({0.2f, 0.4f, 0.6f, 1.0f});
    GameObject* counter = Mesh("Counter", "counter");
    counter->transform()->SetPosition({3, 0, -2});
    counter->transform()->SetLocalScale({2, 1, 1});
    Frame();
    const DrawItem* item = ItemOf("counter");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->model.TranslationPart(), (Vec3{3, 0, -2}));
    // The scale applies before the move: 0.5 x 2 + 3 = 4.
    EXPECT_FLOAT_EQ(item->model.TransformPoint({0.5f, 0, 0}).x, 4.0f);
    EXPECT_FLOAT_EQ(item->color.b, 0.6f);
    EXPECT_EQ(item->highlight, 0.0f);

    // The station's highlight goes through the renderer's override, as the game sets it.
    engine::MaterialPropertyBlock block;
    block.SetInt(engine::Shader::PropertyToID("Highlight_"), 1);
    // The block holds the highlight and nothing else. The checks after it need both halves: the
    // override gives 1, while the colour still comes from the material with its blue of 0.6.
    counter->GetComponent<engine::MeshRenderer>()->SetPropertyBlock(block);
    Frame();
    EXPECT_EQ(ItemOf("counter")->highlight, 1.0f);
    EXPECT_FLOAT_EQ(ItemOf("counter")->color.b, 0.6f);

    // Switching off the renderer must be enough to drop the item, although the object and its mesh
    // filter remain.
    counter->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(ItemOf("counter"), nullptr);
}

TEST_F(SceneCollectorTest, AnEmptyPotShowsNoSoupAndUnknownMeshesAreReportedOnce) {
    GameObject* pot = Mesh("Pot", "pot");
    // The liquid's local height stands for the fill. At 0 the pot counts as empty and no item is
    // made; at 0.24 the liquid appears at that world height, because the pot itself stands at the
    // origin.
    GameObject* liquid = Mesh("Liquid", "pot_liquid", pot->transform());
    Mesh("Ufo", "flying_saucer");
    Frame();
    EXPECT_EQ(ItemOf("pot_liquid"), nullptr);
    liquid->transform()->SetLocalPosition({0, 0.24f, 0});
    Frame();
    ASSERT_NE(ItemOf("pot_liquid"), nullptr);
    EXPECT_FLOAT_EQ(ItemOf("pot_liquid")->model.TranslationPart().y, 0.24f);
    // The unknown mesh was in the scene for two collected frames, so a count of 1 shows that the
    // report is not repeated per frame.
    EXPECT_EQ(log.Count("[Renderer] No mesh named \"flying_saucer\"; it is not drawn"), 1);
}

class ChefPoseTest : public SceneCollectorTest {
  protected:
    // The right hand is created before the left, and the tests index Positions by that order:
    // entry 0 rests at x 2 + 0.3 = 2.3 and entry 1 at 2 - 0.3 = 1.7.
    ChefPoseTest() {
        chef = scene().CreateObject("Chef");
        chef->transform()->SetPosition({2, 0, 3});
        animator = chef->AddComponent<engine::Animator>();
        animator->controller = "chef";
        Mesh("Body", "chef_body", chef->transform());
        Mesh("RightHand", "chef_hand", chef->transform(), {0.3f, 0.35f, 0.15f});
        Mesh("LeftHand", "chef_hand", chef->transform(), {-0.3f, 0.35f, 0.15f});
        Mesh("Ring", "selector_ring", chef->transform());
    }
    // Gives the world position of each item with this mesh, in the order the collector lists them.
    // Callers that use [0] need at least one such item.
    std::vector<Vec3> Positions(const char* mesh) const {
        std::vector<Vec3> out;
        const int index = SceneCollector::MeshIndex(mesh);
        for (const DrawItem& item : collector.Items())
            if (item.mesh == index) out.push_back(item.model.TranslationPart());
        return out;
    }
    GameObject* chef;
    engine::Animator* animator;
};

TEST_F(ChefPoseTest, CarryingHoldsBothHandsForwardAtTheCarryHeight) {
    Frame();
    // The chef's z of 3 plus the hand's local 0.15.
    EXPECT_NEAR(Positions("chef_hand")[0].z, 3.15f, 1e-4f);  // at rest where authored
    animator->SetBool("hasPickup", true);
    // Thirty frames of 1/60 s are half a second, which gives the pose time to blend in fully
    // before it is measured.
    for (int i = 0; i < 30; ++i) Frame();
    const auto hands = Positions("chef_hand");
    ASSERT_EQ(hands.size(), 2u);
    // Carrying draws the hands in from 0.3 to 0.2 on either side of the chef's x of 2, and pushes
    // them forward from 0.15 to about 0.3.
    EXPECT_NEAR(hands[0].x, 2.2f, 1e-3f);
    EXPECT_NEAR(hands[1].x, 1.8f, 1e-3f);
    EXPECT_NEAR(hands[0].y, 0.4f, 0.015f);
    EXPECT_NEAR(hands[0].z, 3.3f, 0.02f);  // the carry lean tips them a touch
    animator->SetBool("hasPickup", false);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(Positions("chef_hand")[0].z, 3.15f, 1e-3f);
}

TEST_F(ChefPoseTest, WalkingBobsTheBodyButNotTheRingAndAPauseHoldsThePose) {
    animator->SetFloat("velocity", 1.0f);
    // Both extremes start on the wrong side of the expected heights, so the first frame replaces
    // them.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float y = Positions("chef_body")[0].y;
        lowest = std::min(lowest, y), highest = std::max(highest, y);
        // Ring and body share the chef as their parent, so a still ring shows that the bob goes to
        // the body's item and does not move the chef.
        EXPECT_FLOAT_EQ(Positions("selector_ring")[0].y, 0.0f);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.01f);
    EXPECT_GT(highest, 0.04f);
    // No game time passes while paused: the next frames look the same.
    const Vec3 held = Positions("chef_body")[0];
    for (int i = 0; i < 5; ++i) {
        // The walking speed is still 1 and the world still steps; the 0 given to Collect is what
        // holds the pose. The comparison is exact, so even a slight drift fails.
        Step();
        collector.Collect(scene(), 0.0f);
        EXPECT_EQ(Positions("chef_body")[0], held);
    }
}

TEST_F(ChefPoseTest, ChoppingMovesTheRightHandUpAndDown) {
    animator->SetBool("isChopping", true);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 90; ++i) {
        Frame();
        const float y = Positions("chef_hand")[0].y;
        // The first 31 frames are left out, so that the blend into the chopping pose is not
        // mistaken for the chop itself.
        if (i > 30) lowest = std::min(lowest, y), highest = std::max(highest, y);
    }
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_NEAR(Positions("chef_hand")[1].y, 0.38f, 0.03f);  // the other hand holds still
}

TEST_F(SceneCollectorTest, TheCrateLidOpensOnEachOpenTriggerWithoutConsumingIt) {
    GameObject* crate = Mesh("Crate", "crate");
    auto* animator = crate->AddComponent<engine::Animator>();
    animator->controller = "crate";
    Mesh("Lid", "crate_lid", crate->transform(), {0, 1.15f, -0.45f});
    // Follows a point 0.9 in front of the lid's origin. Shut, it lies at the lid's own height of
    // 1.15; a reading above 1.9 means it has risen by more than 0.75.
    auto frontHeight = [&] { return ItemOf("crate_lid")->model.TransformPoint({0, 0, 0.9f}).y; };
    Frame();
    EXPECT_NEAR(frontHeight(), 1.15f, 1e-4f);
    animator->SetTrigger("Open");
    for (int i = 0; i < 12; ++i) Frame();  // 0.2 s: wide open
    EXPECT_GT(frontHeight(), 1.9f);
    EXPECT_TRUE(animator->IsTriggerSet(engine::Animator::StringToHash("Open")));
    for (int i = 0; i < 48; ++i) Frame();  // 1 s in all: shut again
    EXPECT_NEAR(frontHeight(), 1.15f, 1e-4f);
    // The flag was still set after the first opening, so the second one has to be noticed from
    // this new call and not from the flag's state.
    animator->SetTrigger("Open");  // a second fetch opens it again
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_GT(frontHeight(), 1.9f);
}

class ParticleTest : public SceneCollectorTest {
  protected:
    // Sets the effect up without starting it; the caller has to Play it. The lifetime is fixed at
    // 1 s, so the rate is also the number of particles alive once an effect runs steadily.
    engine::ParticleEffect* Effect(const char* id, bool looping, int burst, float rate) {
        GameObject* go = scene().CreateObject(id);
        go->transform()->SetPosition({1, 1, 1});
        auto* e = go->AddComponent<engine::ParticleEffect>();
        e->effect = id;
        e->looping = looping;
        e->burstCount = burst;
        e->emissionRate = rate;
        e->startLifetime = 1.0f;
        e->duration = 0.5f;
        return e;
    }
};

TEST_F(ParticleTest, ABurstOfStarsFliesOutFallsBackAndEnds) {
    engine::ParticleEffect* stars = Effect("stars", false, 12, 0);
    stars->Play();
    Frame(0.1f);
    ASSERT_EQ(collector.Particles().size(), 12u);
    const float early = collector.Particles()[0].position.y;
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    for (const render::Billboard& b : collector.Particles())
        EXPECT_EQ(b.shape, render::Billboard::Shape::Star);
    EXPECT_NE(collector.Particles()[0].position.y, early);
    // With the five frames before, this makes 17 x 0.1 = 1.7 s, past the duration and lifetime
    // together, 0.5 + 1 = 1.5 s.
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_TRUE(collector.Particles().empty());
}

TEST_F(ParticleTest, SmokeStaysBoundedRisesAndIsTheSameForTheSameTime) {
    engine::ParticleEffect* smoke = Effect("white_smoke", true, 0, 20);
    smoke->Play();
    // 300 frames are 5 s, five lifetimes, so births and deaths have long balanced: 20 per second x
    // 1 s = 20 alive, with room for one more at the boundary.
    for (int i = 0; i < 300; ++i) Frame();
    // A copy, not a reference, so the later collect cannot change what it is compared with.
    const auto first = collector.Particles();
    EXPECT_GE(first.size(), 15u);
    EXPECT_LE(first.size(), 21u);  // rate x lifetime
    // The emitter stands at y 1, so a particle that rises is at or above that height.
    for (const render::Billboard& b : first) EXPECT_GE(b.position.y, 1.0f);
    // Paused, the same particles show.
    world.SetTimeScale(0.0f);
    Step();
    collector.Collect(scene(), 0.0f);
    ASSERT_EQ(collector.Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(collector.Particles()[i].position, first[i].position);
    world.SetTimeScale(1.0f);
    // Stop clears the smoke by the next frame, without letting the live particles run out their
    // second.
    smoke->Stop();
    Frame();
    EXPECT_TRUE(collector.Particles().empty());
}

}  // namespace
