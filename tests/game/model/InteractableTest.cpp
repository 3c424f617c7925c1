/*
 * Checks what stations share: spreading a highlight over their renderers, holding one item in a
 * slot, handing it out and remembering who used them last. Most tests build a small object tree or
 * take a ready shelf, drive it directly or through a fake chef, and read the highlight back per
 * renderer. The highlight lives in an override on each renderer, while the material is shared, so
 * one lit station must not light another.
 */
#include <gtest/gtest.h>

#include "engine/gfx/MeshRenderer.h"
#include "engine/log/LogLevel.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using Stovenic::Model::Interactable;
using testsupport::FakeAvatar;
using testsupport::OddItem;
using testsupport::Plate;
using testsupport::TestShelf;

class InteractableTest : public testsupport::KitchenItemsFixture {
  protected:
    // Each renderer added here gets the same material, so a difference in Lit between two of them
    // can only come from their own overrides.
    engine::MeshRenderer* AddRenderer(engine::GameObject* go) {
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->material = plainMaterial;
        return renderer;
    }
    engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        return scene().CreateObject(name, parent->transform());
    }
    // Reads the value in effect for this renderer. It is 0 for one that was never toggled,
    // although the shared material does not define the property.
    static int Lit(const engine::MeshRenderer* r) { return r->ResolveInt(Interactable::Highlight); }
};

TEST_F(InteractableTest, HighlightReachesEveryRendererExceptThoseUnderObjectsNamedSlot) {
    scene().BeginBuild();
    engine::GameObject* counter = scene().CreateObject("Counter");
    auto* own = AddRenderer(counter);
    engine::GameObject* top = Child("Top", counter);
    auto* topRenderer = AddRenderer(top);
    // Two levels below the counter, so lighting it needs a search through the whole tree and not
    // just the direct children.
    auto* leg = AddRenderer(Child("Leg", top));
    engine::GameObject* slotObject = Child("Slot", counter);
    auto* held = AddRenderer(Child("Thing", slotObject));
    engine::GameObject* drawer = Child("Drawer", counter);
    // Not the authored slot, but named like one: skipped with everything below it.
    engine::GameObject* decoy = Child("Slot", drawer);
    auto* decoyOwn = AddRenderer(decoy);
    auto* underDecoy = AddRenderer(Child("Spoon", decoy));
    // The name must match exactly: "Slots" and "slot" are near misses and have to light up like
    // any other part.
    auto* similarName = AddRenderer(Child("Slots", drawer));
    auto* lowerCase = AddRenderer(Child("slot", drawer));
    auto* shelf = counter->AddComponent<TestShelf>();
    AuthorSlot(*shelf, slotObject->transform());
    scene().EndBuild();

    shelf->ToggleHighlightOn();
    for (auto* lit : {own, topRenderer, leg, similarName, lowerCase}) EXPECT_EQ(Lit(lit), 1);
    for (auto* skipped : {held, decoyOwn, underDecoy}) EXPECT_EQ(Lit(skipped), 0);

    shelf->ToggleHighlightOff();
    for (auto* r : {own, topRenderer, leg, similarName, lowerCase, held, decoyOwn, underDecoy})
        EXPECT_EQ(Lit(r), 0);
}

TEST_F(InteractableTest, TheFirstItemInChildOrderIsTheOneHeldAndTheOnlyOneHandedOut) {
    scene().BeginBuild();
    engine::GameObject* go = scene().CreateObject("Shelf");
    engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
    // Comes first in the slot but carries no item component, so the search for the held item has
    // to step over it.
    scene().CreateObject("Decoration", slotObject->transform());
    auto* first = scene().CreateObject("First", slotObject->transform())->AddComponent<OddItem>();
    // Stays a child of the slot after First is taken. A shelf that searched its children again
    // would find it, so the empty result below shows that it does not.
    scene().CreateObject("Second", slotObject->transform())->AddComponent<OddItem>();
    auto* shelf = go->AddComponent<TestShelf>();
    AuthorSlot(*shelf, slotObject->transform());
    scene().EndBuild();

    EXPECT_EQ(shelf->Held(), first);
    FakeAvatar chef(scene(), "Chef");
    EXPECT_TRUE(chef.TakeFrom(shelf));
    EXPECT_EQ(chef.Held(), first);
    EXPECT_EQ(first->transform()->Parent(), chef.CarryPoint());

    // The second item was never the held one: the shelf now counts as empty.
    FakeAvatar other(scene(), "Other");
    EXPECT_FALSE(other.TakeFrom(shelf));
    EXPECT_EQ(shelf->Held(), nullptr);
}

TEST_F(InteractableTest, AnEmptyStationHandsOutNothingAndAStationWithoutPartsToggleQuietly) {
    TestShelf* shelf = MakeShelf();
    // With nothing held, the pick-up returns null, and it accepts a null avatar.
    EXPECT_EQ(shelf->TryToPickUpFromSlot(nullptr), nullptr);
    EXPECT_EQ(shelf->Held(), nullptr);

    // No renderer and no slot at all.
    auto* bare = scene().CreateObject("Bare")->AddComponent<TestShelf>();
    bare->ToggleHighlightOn();
    bare->ToggleHighlightOff();
    EXPECT_EQ(bare->TryToPickUpFromSlot(nullptr), nullptr);
    // Adding the two counts lets one check cover both levels: missing parts are a normal case and
    // must raise neither a warning nor an error.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error),
              0);
}

TEST_F(InteractableTest, ADestroyedRendererEndsTheHighlightPassThere) {
    scene().BeginBuild();
    engine::GameObject* go = scene().CreateObject("Station");
    auto* first = AddRenderer(go);
    engine::GameObject* middleObject = Child("Middle", go);
    AddRenderer(middleObject);
    auto* last = AddRenderer(Child("Last", go));
    auto* station = go->AddComponent<TestShelf>();
    scene().EndBuild();

    scene().Destroy(middleObject);
    // A frame passes before the toggle, so the pass meets a renderer that is already gone.
    Tick();
    station->ToggleHighlightOn();
    // The pass follows hierarchy order over renderers gathered before the destruction: the
    // station's own is lit, the missing one ends the pass, and Last is not reached.
    EXPECT_EQ(Lit(first), 1);
    EXPECT_EQ(Lit(last), 0);  // keeps the value it had before the pass
}

// The highlight goes through each renderer's override: the shared material is never written or
// copied, and after the first toggle the override storage is never regrown. (The heap itself is
// watched by the highlight benchmark.)
TEST_F(InteractableTest, TogglingTheHighlightLeavesTheSharedMaterialAndTheOverrideStorageAlone) {
    TestShelf* a = MakeShelf();
    TestShelf* b = MakeShelf({2.0f, 0.0f, 0.0f});
    auto* rendererA = a->GetComponent<engine::MeshRenderer>();
    auto* rendererB = b->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(rendererA->SharedMaterial(), plainMaterial);

    a->ToggleHighlightOn();
    // Read after the first toggle because that one may still allocate; from here on the capacity
    // must stay fixed.
    const std::size_t capacity = rendererA->PropertyBlock().Values().Capacity();
    // Each round ends with the highlight on, so the renderer must read 1 after the loop.
    for (int i = 0; i < 100; ++i) {
        a->ToggleHighlightOff();
        a->ToggleHighlightOn();
    }
    EXPECT_EQ(Lit(rendererA), 1);
    EXPECT_EQ(Lit(rendererB), 0);  // the other shelf shares the material and stays unlit
    EXPECT_EQ(rendererA->SharedMaterial(), plainMaterial);
    EXPECT_EQ(rendererB->SharedMaterial(), plainMaterial);
    EXPECT_FALSE(plainMaterial->HasProperty(Interactable::Highlight));
    EXPECT_EQ(rendererA->PropertyBlock().Values().Capacity(), capacity);
    // After 201 toggles there is still one entry, so each toggle overwrites the value in place and
    // does not append another.
    EXPECT_EQ(rendererA->PropertyBlock().Values().Count(), 1u);
}

TEST_F(InteractableTest, HighlightPassesToTheHeldInteractableAndHandingItOutSwitchesItOff) {
    TestShelf* shelf = MakeShelf();
    Plate* plate = MakePlate();
    FakeAvatar chef(scene());
    chef.Give(plate);
    ASSERT_TRUE(chef.PutDownOn(shelf));
    EXPECT_EQ(plate->transform()->Parent(), shelf->Slot());
    // Being a child of the slot is not enough: the plate must also sit exactly at the slot's
    // position, with no offset kept from the chef's hands.
    EXPECT_EQ(plate->transform()->Position(), shelf->Slot()->Position());

    auto* plateRenderer = plate->GetComponent<engine::MeshRenderer>();
    shelf->ToggleHighlightOn();
    EXPECT_EQ(Lit(plateRenderer), 1);

    // Taken while the highlight is still on. The shelf has to clear the plate's highlight as it
    // lets go, since later toggles of the shelf would no longer reach it.
    ASSERT_TRUE(chef.TakeFrom(shelf));
    EXPECT_EQ(chef.Held(), plate);
    EXPECT_EQ(Lit(plateRenderer), 0);
    // Only the item handed out goes dark; the shelf itself stays lit until it is toggled off.
    EXPECT_EQ(Lit(shelf->GetComponent<engine::MeshRenderer>()), 1);
}

TEST_F(InteractableTest, InteractRemembersTheLastAvatar) {
    TestShelf* shelf = MakeShelf();
    EXPECT_EQ(shelf->LastInteractor(), nullptr);
    FakeAvatar first(scene(), "First");
    FakeAvatar second(scene(), "Second");
    first.Interact(shelf);
    EXPECT_EQ(shelf->LastInteractor(), first.Controller());
    second.Interact(shelf);
    // Losing the highlight must not clear the remembered avatar, so the second one is still
    // reported afterwards.
    shelf->ToggleHighlightOff();
    EXPECT_EQ(shelf->LastInteractor(), second.Controller());
}

}  // namespace
