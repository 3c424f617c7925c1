/*
 * Checks where a renderer takes its drawn values from and who owns them. Renderers start on one
 * shared Material; GetOwnMaterial gives a renderer a private copy, and a MaterialPropertyBlock
 * overrides single values without touching a material. The tests change one side and read the
 * other to show what is shared and what is separate. Further tests cover property ids, number
 * conversion, storage reuse and reading properties from JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Shader;

struct NoIds : engine::ReadContext {
    engine::Object* Resolve(std::string_view) override { return nullptr; }
};

class MaterialTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::World world{clock};
    Material shared;

    // Puts each renderer on its own object but points them all at the same material, so a change
    // that leaks from one renderer shows up in another.
    MeshRenderer* MakeRenderer(const char* name) {
        auto* r = world.GetScene().CreateObject(name)->AddComponent<MeshRenderer>();
        r->material = &shared;
        return r;
    }
};

TEST_F(MaterialTest, PropertyIdsAreStablePerNameAndDistinctBetweenNames) {
    const int highlight = Shader::PropertyToID("Highlight_");
    EXPECT_EQ(Shader::PropertyToID("Highlight_"), highlight);
    EXPECT_NE(Shader::PropertyToID("_Color"), highlight);
    EXPECT_NE(Shader::PropertyToID("highlight_"), highlight);  // names are case-sensitive
    EXPECT_NE(highlight, 0);
    EXPECT_EQ(Shader::PropertyName(highlight), "Highlight_");
    // An id that belongs to no name gives an empty string.
    EXPECT_EQ(Shader::PropertyName(-5), "");
    EXPECT_EQ(Material::ColorId(), Shader::PropertyToID("_Color"));
}

TEST_F(MaterialTest, CloneIsIndependentOfItsSource) {
    shared.shader = "Lit";
    shared.SetMainColor({1, 0, 0, 1});
    std::unique_ptr<Material> copy = shared.Clone();
    EXPECT_EQ(copy->MainColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(copy->shader, "Lit");

    // Each side is changed after cloning, the copy's colour and the source's float, so sharing in
    // either direction would show.
    copy->SetMainColor({0, 1, 0, 1});
    shared.SetFloat(Shader::PropertyToID("_Glossiness"), 0.5f);
    EXPECT_EQ(shared.MainColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(copy->HasProperty(Shader::PropertyToID("_Glossiness")));
}

TEST_F(MaterialTest, MissingValuesReadAsWhiteOrTheFallback) {
    EXPECT_EQ(shared.MainColor(), Color::White());
    EXPECT_EQ(shared.GetFloat(Shader::PropertyToID("_Missing"), 2.0f), 2.0f);
    // Ints and floats read each other; a colour does not read as a number.
    const int id = Shader::PropertyToID("_Mixed");
    shared.SetFloat(id, 2.6f);
    // 2.6 reads as 3, so the conversion rounds; truncation would give 2.
    EXPECT_EQ(shared.GetInt(id), 3);
    shared.SetColor(id, {0.5f, 0.5f, 0.5f, 1});
    // The colour has replaced the float stored under this id, so the caller's fallback comes back
    // and not the old 2.6.
    EXPECT_EQ(shared.GetFloat(id, -1.0f), -1.0f);
}

TEST_F(MaterialTest, OwnMaterialIsACopyKeptByTheRendererAndFreedWithIt) {
    // Set before GetOwnMaterial, because the copy takes the values the shared material has at that
    // moment.
    shared.SetMainColor({0.2f, 0.2f, 0.2f, 1});
    MeshRenderer* soup = MakeRenderer("soup");
    MeshRenderer* other = MakeRenderer("other");

    Material* own = soup->GetOwnMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(soup->GetOwnMaterial(), own);  // made once
    EXPECT_EQ(soup->SharedMaterial(), own);  // and drawn from then on
    own->SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(shared.MainColor(), Color(0.2f, 0.2f, 0.2f, 1));
    // The second renderer never asked for its own copy, so it still resolves through the shared
    // material.
    EXPECT_EQ(other->ResolveColor(Material::ColorId()), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(soup->ResolveColor(Material::ColorId()), Color(0, 0, 1, 1));

    // A Handle turns empty once its object is gone, while the raw pointer own would be left
    // dangling after the flush.
    engine::Handle<Material> held = own;
    world.GetScene().Destroy(soup->gameObject());
    // Destroy only queues the object; the flush carries it out, and the renderer's copy goes with
    // it.
    world.GetScene().FlushDestroyed();
    EXPECT_FALSE(held);  // the copy went with its renderer
}

TEST_F(MaterialTest, ReplacingTheSharedMaterialDropsTheOldCopyAtTheNextRequest) {
    Material other;
    other.SetMainColor({0, 1, 0, 1});
    MeshRenderer* r = MakeRenderer("plate");
    engine::Handle<Material> first = r->GetOwnMaterial();
    // The new shared material does not touch the existing copy; that one is replaced only by the
    // second GetOwnMaterial call, which copies from other.
    r->SetSharedMaterial(&other);
    EXPECT_TRUE(first);  // kept until a new copy is asked for
    Material* second = r->GetOwnMaterial();
    EXPECT_FALSE(first);
    EXPECT_EQ(second->MainColor(), Color(0, 1, 0, 1));

    MeshRenderer* bare = world.GetScene().CreateObject("bare")->AddComponent<MeshRenderer>();
    // With no material assigned there is nothing to copy, so the result is null.
    EXPECT_EQ(bare->GetOwnMaterial(), nullptr);
}

TEST_F(MaterialTest, ACloneOfARendererMakesACopyOfItsOwn) {
    MeshRenderer* soup = MakeRenderer("soup");
    soup->GetOwnMaterial()->SetMainColor({1, 0.5f, 0, 1});
    engine::GameObject* copy = world.GetScene().Instantiate(*soup->gameObject());
    Material* copied = copy->GetComponent<MeshRenderer>()->GetOwnMaterial();
    // The clone starts from the original's private orange, not from the shared material, yet holds
    // a separate object that can be recoloured alone.
    EXPECT_NE(copied, soup->GetOwnMaterial());
    EXPECT_EQ(copied->MainColor(), Color(1, 0.5f, 0, 1));
    copied->SetMainColor({0, 0, 0, 1});
    EXPECT_EQ(soup->GetOwnMaterial()->MainColor(), Color(1, 0.5f, 0, 1));
}

TEST_F(MaterialTest, PropertyBlockOverridesTheSharedMaterialPerRenderer) {
    const int highlight = Shader::PropertyToID("Highlight_");
    shared.SetInt(highlight, 0);
    MeshRenderer* lit = MakeRenderer("lit");
    MeshRenderer* plain = MakeRenderer("plain");

    MaterialPropertyBlock block;
    block.SetInt(highlight, 1);
    // Only lit gets the block, so it resolves 1 from the override while plain falls through to the
    // material's 0.
    lit->SetPropertyBlock(block);
    EXPECT_EQ(lit->ResolveInt(highlight), 1);
    EXPECT_EQ(plain->ResolveInt(highlight), 0);
    EXPECT_EQ(shared.GetInt(highlight), 0);  // no material was touched

    // The renderer holds a copy: changing the block afterwards needs another apply.
    block.SetInt(highlight, 0);
    EXPECT_EQ(lit->ResolveInt(highlight), 1);
    MaterialPropertyBlock readBack;
    lit->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetInt(highlight), 1);
    lit->SetPropertyBlock(block);
    EXPECT_EQ(lit->ResolveInt(highlight), 0);
}

TEST_F(MaterialTest, TogglingAnOverrideReusesStorageAfterFirstUse) {
    const int highlight = Shader::PropertyToID("Highlight_");
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    MaterialPropertyBlock block;
    block.SetInt(highlight, 1);
    a->SetPropertyBlock(block);
    b->SetPropertyBlock(block);

    // The addresses are taken after the first apply, so that first allocation is allowed and only
    // later ones would fail the test.
    const auto* blockStorage = block.Values().Entries().data();
    const auto* aStorage = a->PropertyBlock().Values().Entries().data();
    const auto* bStorage = b->PropertyBlock().Values().Entries().data();
    // Rewriting the same id must overwrite its entry in place: the count stays 1 and the entries
    // never move in 100 rounds.
    for (int i = 0; i < 100; ++i) {
        block.SetInt(highlight, i % 2);
        a->SetPropertyBlock(block);
        b->SetPropertyBlock(block);
    }
    EXPECT_EQ(block.Values().Entries().data(), blockStorage);
    EXPECT_EQ(a->PropertyBlock().Values().Entries().data(), aStorage);
    EXPECT_EQ(b->PropertyBlock().Values().Entries().data(), bStorage);
    EXPECT_EQ(block.Values().Count(), 1u);
    EXPECT_EQ(a->ResolveInt(highlight), 1);  // i = 99
}

TEST_F(MaterialTest, ContentPropertiesReadByKindAndRejectBadValues) {
    // Going through the registered field takes the same reader that a lookup by type and field
    // name gives.
    const engine::FieldInfo* field =
        engine::TypeRegistry::Find("Material")->FindField("properties");
    ASSERT_NE(field, nullptr);
    NoIds ids;
    std::string error;
    // A colour with three numbers gets alpha 1, and plain numbers can be read back as an int or a
    // float.
    ASSERT_TRUE(field->Read(
        shared,
        engine::Json::parse(R"({"_Color": [1, 0.5, 0], "Highlight_": 1, "_Glossiness": 0.25})"),
        ids, error))
        << error;
    EXPECT_EQ(shared.MainColor(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(shared.GetInt(Shader::PropertyToID("Highlight_")), 1);
    EXPECT_EQ(shared.GetFloat(Shader::PropertyToID("_Glossiness")), 0.25f);

    // Keep a "_Color" case last, because the check after the loop looks for that name in the final
    // error text.
    for (const char* bad : {R"([1, 2])", R"({"_Color": "red"})", R"({"_Color": [1, 2]})"}) {
        error.clear();
        EXPECT_FALSE(field->Read(shared, engine::Json::parse(bad), ids, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_NE(error.find("_Color"), std::string::npos) << error;  // names the property
    EXPECT_EQ(shared.MainColor(), Color(1, 0.5f, 0, 1));          // a failed read changes nothing
}

}  // namespace
