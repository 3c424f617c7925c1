/*
 * Checks that the graphics types can be found in the TypeRegistry with their authored fields, and
 * that cloning a scene object carries component settings over. The first test looks types and
 * fields up by string. The second fills in a mesh filter, a renderer and a particle effect,
 * instantiates the object and reads the same settings from the clone.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Animator.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Sprite.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

TEST(GfxRegistration, AuthoredFieldsAreRegisteredByName) {
    struct Case {
        const char* type;
        const char* field;
    };
    for (const Case& c :
         {Case{"Material", "properties"}, Case{"Material", "shader"}, Case{"Sprite", "icon"},
          Case{"Sprite", "color"}, Case{"MeshFilter", "mesh"}, Case{"MeshRenderer", "material"},
          Case{"ParticleEffect", "looping"}, Case{"Animator", "controller"}}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // A missing type has to end the test here, since the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_NE(type->FindField(c.field), nullptr) << c.type << "." << c.field;
    }
    // The unchecked Find relies on the loop above having already asserted that "Material" exists.
    EXPECT_EQ(engine::TypeRegistry::Find("Material")->GetKind(), engine::TypeInfo::Kind::Record);
}

TEST(GfxRegistration, InstantiateCopiesMeshMaterialAndEffectSettings) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::Material tomatoSkin;
    auto& scene = world.GetScene();
    engine::GameObject* original = scene.CreateObject("tomato");
    original->AddComponent<engine::MeshFilter>()->mesh = "tomato_raw";
    auto* renderer = original->AddComponent<engine::MeshRenderer>();
    renderer->material = &tomatoSkin;
    renderer->SetEnabled(false);
    auto* fx = original->AddComponent<engine::ParticleEffect>();
    fx->effect = "juice";
    fx->looping = false;

    engine::GameObject* copy = scene.Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<engine::MeshFilter>()->mesh, "tomato_raw");
    auto* copiedRenderer = copy->GetComponent<engine::MeshRenderer>();
    // Comparing addresses shows that the clone refers to the same Material object; equal colours
    // or properties would not prove that.
    EXPECT_EQ(copiedRenderer->SharedMaterial(), &tomatoSkin);  // shared, not copied
    EXPECT_FALSE(copiedRenderer->Enabled());
    EXPECT_EQ(copy->GetComponent<engine::ParticleEffect>()->effect, "juice");
    EXPECT_FALSE(copy->GetComponent<engine::ParticleEffect>()->looping);
}

}  // namespace
