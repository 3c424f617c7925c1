/*
 * Checks how an ingredient takes its look, timings and physics state from the record of its kind.
 * The tests make ingredients through the kitchen fixture, then process, cook or clone them or pass
 * them through a chef's hands, and read the outcome back from the components on the same object.
 * The record is shared state: an edit made through Kind shows up in an ingredient that already
 * exists.
 */
#include <gtest/gtest.h>

#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using Stovenic::Model::Ingredient;
using testsupport::FakeAvatar;
using testsupport::IngredientData;
using testsupport::IngredientStatus;
using testsupport::IngredientType;
using testsupport::TestShelf;

// The helpers use the result of GetComponent without a null check, so they may only be given an
// ingredient that carries a rigidbody, a collider and a mesh filter.
class IngredientTest : public testsupport::KitchenItemsFixture {
  protected:
    static bool Kinematic(const Ingredient* i) {
        return i->GetComponent<engine::Rigidbody>()->isKinematic;
    }
    static bool ColliderOn(const Ingredient* i) {
        return i->GetComponent<engine::Collider>()->Enabled();
    }
    static const std::string& Mesh(const Ingredient* i) {
        return i->GetComponent<engine::MeshFilter>()->Mesh();
    }
};

// `starting` is the status asked for and `status` the one expected afterwards; they differ when
// the request is not honoured, as with Cooked, which ends up Raw.
struct StartCase {
    IngredientStatus starting;
    IngredientStatus status;
    const char* mesh;
};

class IngredientStartTest : public IngredientTest,
                            public ::testing::WithParamInterface<StartCase> {};

TEST_P(IngredientStartTest, ArrivesWithoutPhysicsInItsStartingLook) {
    const StartCase& c = GetParam();
    Ingredient* tomato = MakeIngredient(IngredientType::Tomato, c.starting);
    EXPECT_EQ(tomato->Status(), c.status);
    // Mesh returns a std::string, so this compares the text of the names and not two pointers.
    EXPECT_EQ(Mesh(tomato), c.mesh);
    EXPECT_EQ(tomato->GetComponent<engine::MeshRenderer>()->SharedMaterial(), ingredientMaterial);
    EXPECT_TRUE(Kinematic(tomato));
    EXPECT_FALSE(ColliderOn(tomato));
}

INSTANTIATE_TEST_SUITE_P(
    StartingStatus, IngredientStartTest,
    ::testing::Values(StartCase{IngredientStatus::Raw, IngredientStatus::Raw, "tomato_raw"},
                      StartCase{IngredientStatus::Processed, IngredientStatus::Processed,
                                "tomato_sliced"},
                      // Only Processed is honoured; a cooked start is raw.
                      StartCase{IngredientStatus::Cooked, IngredientStatus::Raw, "tomato_raw"}));

TEST_F(IngredientTest, ACloneOfATemplateIsSetUpFromItsCopiedRecord) {
    Ingredient* original = MakeIngredient(IngredientType::Mushroom, IngredientStatus::Processed);
    // Switched off before copying, so the copy comes from an inactive template and is switched on
    // only afterwards.
    original->gameObject()->SetActive(false);
    engine::GameObject* copy = scene().Instantiate(*original->gameObject());
    copy->SetActive(true);
    auto* clone = copy->GetComponent<Ingredient>();
    ASSERT_NE(clone, nullptr);
    // A pointer comparison: the clone refers to the very same record as its original, not to a
    // duplicate of it.
    EXPECT_EQ(clone->data.Get(), Kind(IngredientType::Mushroom));
    EXPECT_EQ(clone->Status(), IngredientStatus::Processed);
    EXPECT_EQ(Mesh(clone), "mushroom_sliced");
    EXPECT_TRUE(Kinematic(clone));
    EXPECT_FALSE(ColliderOn(clone));
}

TEST_F(IngredientTest, PassesItsRecordThrough) {
    Ingredient* onion = MakeIngredient(IngredientType::Onion);
    IngredientData* record = Kind(IngredientType::Onion);
    // Changed after the onion was made, so the getters pass only if they read the record at call
    // time. Both numbers are exact in binary, which makes plain equality safe.
    record->processTime = 3.5f;
    record->cookTime = 4.25f;
    EXPECT_EQ(onion->Type(), IngredientType::Onion);
    EXPECT_EQ(onion->ProcessTime(), 3.5f);
    EXPECT_EQ(onion->CookTime(), 4.25f);
    EXPECT_EQ(onion->BaseColor(), record->baseColor);
    EXPECT_EQ(onion->SpriteUI(), record->sprite.Get());
}

TEST_F(IngredientTest, ProcessingAndCookingChangeStatusAndShapeWhereTheKindHasOne) {
    Ingredient* tomato = MakeIngredient(IngredientType::Tomato);
    tomato->ChangeToProcessed();
    EXPECT_EQ(tomato->Status(), IngredientStatus::Processed);
    EXPECT_EQ(Mesh(tomato), "tomato_sliced");

    // Without a cooked shape only the status changes.
    tomato->SetMeshRendererEnabled(false);
    // The renderer was switched off just before, so finding it still off afterwards shows that
    // cooking without a cooked mesh leaves the renderer alone as well as the shape.
    tomato->ChangeToCooked();
    EXPECT_EQ(tomato->Status(), IngredientStatus::Cooked);
    EXPECT_EQ(Mesh(tomato), "tomato_sliced");
    EXPECT_FALSE(tomato->GetComponent<engine::MeshRenderer>()->Enabled());

    // Giving the kind a cooked mesh selects the other branch: ChangeToCooked then swaps the shape
    // and switches the hidden renderer back on. ChangeToProcessed is not called first, so cooking
    // does not depend on it.
    Kind(IngredientType::Meat)->cookedMesh = "meat_cooked";
    Ingredient* meat = MakeIngredient(IngredientType::Meat);
    meat->SetMeshRendererEnabled(false);
    meat->ChangeToCooked();
    EXPECT_EQ(Mesh(meat), "meat_cooked");
    EXPECT_TRUE(meat->GetComponent<engine::MeshRenderer>()->Enabled());
}

TEST_F(IngredientTest, OnTheFloorItHasPhysicsAndPickingItUpTakesThemAwayAgain) {
    FakeAvatar chef(scene());
    Ingredient* onion = MakeIngredient(IngredientType::Onion);
    chef.Give(onion);
    ASSERT_TRUE(chef.PutDownOn(nullptr));  // facing nothing: onto the floor
    EXPECT_TRUE(chef.HandsEmpty());
    // A null parent means the onion has left the chef's carry point and stands at the top level of
    // the scene.
    EXPECT_EQ(onion->transform()->Parent(), nullptr);
    EXPECT_FALSE(Kinematic(onion));
    EXPECT_TRUE(ColliderOn(onion));

    ASSERT_TRUE(chef.TakeFrom(onion));  // a loose item is picked directly
    EXPECT_EQ(chef.Held(), onion);
    EXPECT_TRUE(Kinematic(onion));
    EXPECT_FALSE(ColliderOn(onion));
}

TEST_F(IngredientTest, NothingCanBePutOntoAnIngredient) {
    TestShelf* shelf = MakeShelf();
    Ingredient* onion = MakeIngredient(IngredientType::Onion);
    FakeAvatar chef(scene());
    chef.Give(onion);
    ASSERT_TRUE(chef.PutDownOn(shelf));

    // The shelf passes drops on to the ingredient it holds, which refuses them all.
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    // The shelf is already occupied by the onion here, so the drop below is decided by the onion
    // and not by an empty slot.
    chef.Give(tomato);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    // A refused drop must leave the item in the chef's hands, otherwise it would belong to nobody.
    EXPECT_EQ(chef.Held(), tomato);
    EXPECT_FALSE(onion->TryToDropIntoSlot(nullptr));
    // Refusing is an ordinary outcome, so neither the chef's attempt nor the direct call with null
    // may log anything.
    EXPECT_TRUE(log.Entries().empty());

    // Asked to hand out, an ingredient hands out itself.
    EXPECT_EQ(onion->TryToPickUpFromSlot(nullptr), onion);
}

}  // namespace
