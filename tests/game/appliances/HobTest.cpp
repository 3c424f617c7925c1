/*
 * A hob accepts a pot when it is empty and passes everything to the pot once one stands on it. The
 * tests follow that path from the avatar through the hob into the pot, reading the result from the
 * pot's ingredients, its slider, the log and the highlight value on the renderers. The last test
 * clones a hob to check which references follow the copy and which stay shared.
 */
#include <gtest/gtest.h>

#include "engine/gfx/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using Stovenic::Model::Interactable;
using testsupport::CookingPot;
using testsupport::FakeAvatar;
using testsupport::Hob;
using testsupport::IngredientStatus;
using testsupport::IngredientType;
using testsupport::IPickable;
using testsupport::Plate;

// Compared as a whole, prefix included, so this must be the exact text the pot logs.
const char* const RefuseEverythingElse = "[ChoppingBoard] Refuse everything else";

class HobTest : public testsupport::KitchenItemsFixture {
  protected:
    static bool SliderShown(const CookingPot* pot) {
        return pot->slider->gameObject()->ActiveSelf();
    }
    // Reads the value the renderer ends up with, 1 when lit and 0 when not, instead of a flag on
    // the item.
    static int Lit(const Interactable* i) {
        return i->GetComponent<engine::MeshRenderer>()->ResolveInt(Interactable::Highlight);
    }

    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(HobTest, AnAuthoredEmptyPotIsOnTheHobFromTheFirstFrameAndCooksWhatIsAdded) {
    Hob* hob = MakeHob({}, true);
    CookingPot* pot = PotOn(*hob);
    ASSERT_NE(pot, nullptr);
    Tick();
    EXPECT_FALSE(SliderShown(pot));  // empty: nothing started

    chef.Give(MakeIngredient(IngredientType::Onion, IngredientStatus::Processed));
    EXPECT_TRUE(chef.PutDownOn(hob));
    EXPECT_TRUE(chef.HandsEmpty());
    EXPECT_TRUE(SliderShown(pot));
    RunSeconds(3.0);
    // One ingredient brings the slider to half in 3 seconds, so at a steady rate it would need
    // about 6. The tolerance of 0.01 leaves room for the length of a frame.
    EXPECT_NEAR(pot->slider->Value(), 0.5f, 0.01f);
}

TEST_F(HobTest, AnEmptyHobTakesOnlyAPot) {
    Hob* hob = MakeHob({5.0f, 0.0f, 0.0f});
    Plate* plate = MakePlate();
    IPickable* refused[] = {plate, MakeProcessed(IngredientType::Tomato), MakeOddItem()};
    for (IPickable* item : refused) {
        chef.Give(item);
        EXPECT_FALSE(chef.PutDownOn(hob));
        EXPECT_EQ(chef.Held(), item);
        // Puts the refused item on the floor, so the hands are free for the next one.
        chef.PutDownOn(nullptr);
    }
    EXPECT_FALSE(hob->TryToDropIntoSlot(nullptr));
    EXPECT_TRUE(log.Entries().empty());

    CookingPot* pot = MakePot();
    chef.Give(pot);
    // Turned by 90 degrees on purpose: without this the rotation check below would pass even if
    // the hob left the rotation alone.
    pot->transform()->SetRotation(engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(chef.PutDownOn(hob));
    EXPECT_EQ(pot->transform()->Parent(), hob->Slot());
    EXPECT_EQ(pot->transform()->Position(), hob->Slot()->Position());
    EXPECT_EQ(pot->transform()->Rotation(), engine::Quat::Identity());
}

TEST_F(HobTest, WithAPotOnItEverythingGoesToThePot) {
    Hob* hob = MakeHob({}, true);
    CookingPot* pot = PotOn(*hob);
    Tick();

    chef.Give(MakeProcessed(IngredientType::Mushroom));
    EXPECT_TRUE(chef.PutDownOn(hob));
    EXPECT_EQ(pot->Ingredients().size(), 1u);

    // A second pot is offered to the first one, which refuses it with its warning.
    CookingPot* other = MakePot();
    chef.Give(other);
    // Removes what the setup may have logged, so the count of 1 belongs to this one offer.
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(hob));
    EXPECT_EQ(chef.Held(), other);
    EXPECT_EQ(log.Count(RefuseEverythingElse), 1);
    chef.PutDownOn(nullptr);

    // A plate: the pot's transfer rules, and the avatar keeps the plate.
    Plate* plate = MakePlate();
    plate->AddIngredients(Soup(IngredientType::Onion));
    chef.Give(plate);
    EXPECT_FALSE(chef.PutDownOn(hob));
    EXPECT_EQ(chef.Held(), plate);
    // The single mushroom from above is still there. Had the soup been poured back, there would be
    // more than one ingredient.
    EXPECT_EQ(pot->Ingredients().size(), 1u);  // the pot is not empty, so no soup comes back
}

TEST_F(HobTest, TheHobsHighlightLightsItsPotAndHandingThePotOutSwitchesThePotOff) {
    Hob* hob = MakeHob({}, true);
    CookingPot* pot = PotOn(*hob);
    Tick();
    hob->ToggleHighlightOn();
    EXPECT_EQ(Lit(hob), 1);
    EXPECT_EQ(Lit(pot), 1);

    ASSERT_TRUE(chef.TakeFrom(hob));
    EXPECT_EQ(chef.Held(), pot);
    EXPECT_EQ(Lit(pot), 0);
    // Only the pot goes dark. The hob was not told to switch off, so it stays lit while its slot
    // is empty.
    EXPECT_EQ(Lit(hob), 1);

    // Empty now: nothing more to hand out.
    FakeAvatar other(scene(), "Other");
    EXPECT_FALSE(other.TakeFrom(hob));
    EXPECT_EQ(hob->TryToPickUpFromSlot(nullptr), nullptr);
}

TEST_F(HobTest, ACloneOfAHobWithItsPotHasItsOwnSlotPotAndPanel) {
    Hob* original = MakeHob({}, true);
    CookingPot* originalPot = PotOn(*original);
    engine::GameObject* copy = scene().Instantiate(*original->gameObject());
    auto* clone = copy->GetComponent<Hob>();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->Slot(), nullptr);
    EXPECT_NE(clone->Slot(), original->Slot());
    EXPECT_TRUE(clone->Slot()->IsChildOf(copy->transform()));

    CookingPot* clonePot = PotOn(*clone);
    ASSERT_NE(clonePot, nullptr);
    EXPECT_NE(clonePot, originalPot);
    // Objects inside the copied tree must be the clone's own. If these still pointed into the
    // original, cooking on one hob would move the slider and popups of the other.
    EXPECT_TRUE(clonePot->slider->transform()->IsChildOf(clonePot->transform()));
    EXPECT_TRUE(clonePot->greenCheckPopup->transform()->IsChildOf(clonePot->transform()));
    EXPECT_TRUE(clonePot->liquidSurface->IsChildOf(clonePot->transform()));
    // Icons and sounds are assets outside the tree, so the clone keeps the same ones and no copies
    // are made.
    EXPECT_EQ(clonePot->plusIcon.Get(), plusIcon);
    EXPECT_EQ(clonePot->beep.Get(), beep);
    EXPECT_EQ(clonePot->burnLiquid, originalPot->burnLiquid);

    Tick();
    ASSERT_TRUE(chef.TakeFrom(clone));
    EXPECT_EQ(chef.Held(), clonePot);
}

}  // namespace
