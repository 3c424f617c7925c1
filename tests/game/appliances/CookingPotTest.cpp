/*
 * Checks what a CookingPot lets in, what it pours out and what it shows, with no hob and so no
 * cooking time. Most drops travel from an avatar to a shelf and from there to the pot, so the
 * answer tells whether the avatar's hands were emptied, not whether anything was poured. Other
 * tests call the pot's slot methods directly. Finished soups come from a plate poured into the
 * pot. The fixture's log is shared by all steps of a test, so it is cleared right before a step
 * whose messages count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log/LogLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/managers/GameManager.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using Stovenic::Managers::GameManager;
using testsupport::CookingPot;
using testsupport::FakeAvatar;
using testsupport::Ingredient;
using testsupport::IngredientStatus;
using testsupport::IngredientType;
using testsupport::Plate;
using testsupport::TestShelf;

constexpr IngredientType O = IngredientType::Onion;
constexpr IngredientType T = IngredientType::Tomato;
constexpr IngredientType M = IngredientType::Mushroom;

// Expected for a drop that is neither an ingredient nor a plate, a null drop included.
const char* const RefuseEverythingElse = "[ChoppingBoard] Refuse everything else";
// Expected when a pour is tried with ingredients of different kinds.
const char* const MixedSoup =
    "[Plate] Soup with mixed ingredients! You must thrash it away! What a waste!";

// Tests that need the pot behind a shelf must call PotOnShelf first, because `shelf` stays null
// until then.
class CookingPotTest : public testsupport::KitchenItemsFixture {
  protected:
    // A pot standing on a shelf, as on a counter: drops on the shelf reach the pot.
    CookingPot* PotOnShelf() {
        shelf = MakeShelf({-3.0f, 0.0f, 0.0f});
        CookingPot* pot = MakePot();
        // A separate avatar sets the pot down, so `chef` still starts the test with empty hands.
        FakeAvatar helper(scene(), "Helper");
        helper.Give(pot);
        helper.PutDownOn(shelf);
        return pot;
    }
    // A pot holding a finished soup, poured back into it from a plate.
    CookingPot* FillWithSoup(CookingPot* pot, IngredientType kind) {
        // The pour goes straight to the pot, so this also works for a pot that stands on no shelf.
        Plate* source = MakePlate();
        source->AddIngredients(Soup(kind));
        pot->TryToDropIntoSlot(source);
        // Drops whatever the setup wrote, so later counts cover only the test's own steps.
        log.Clear();
        return pot;
    }
    // Measured in local space, so the level does not depend on where the pot stands.
    static float LiquidLevel(const CookingPot* pot) {
        return pot->liquidSurface->LocalPosition().y;
    }
    static engine::Sprite* Icon(const CookingPot* pot, int i) {
        return pot->ingredientUISlots[i]->GetSprite();
    }

    TestShelf* shelf = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

// One ingredient and its fate. `taken` drives three checks at once: the answer, the empty hands
// and the pot's content of 1 or 0.
struct DropCase {
    const char* what;
    IngredientType kind;
    IngredientStatus status;
    bool taken;
    const char* message;  // nullptr: nothing is logged
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DropCase; failures then show the case's words instead of raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

class PotDropTest : public CookingPotTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PotDropTest, OnlyProcessedSoupKindsGoIn) {
    const DropCase& c = GetParam();
    CookingPot* pot = PotOnShelf();
    Ingredient* ingredient = MakeIngredient(c.kind, c.status);
    chef.Give(ingredient);
    log.Clear();
    EXPECT_EQ(chef.PutDownOn(shelf), c.taken);
    EXPECT_EQ(chef.HandsEmpty(), c.taken);
    EXPECT_EQ(pot->Ingredients().size(), c.taken ? 1u : 0u);
    // A case with a message tolerates other lines beside it, while a case without one demands a
    // completely empty log.
    if (c.message)
        EXPECT_EQ(log.Count(c.message), 1);
    else
        EXPECT_TRUE(log.Entries().empty());
}

// Each refused row breaks one rule only: the tomato has a right kind but is raw, while meat and
// bun are processed but of a wrong kind. That ties each message to its own rule.
INSTANTIATE_TEST_SUITE_P(
    Ingredients, PotDropTest,
    ::testing::Values(DropCase{"raw tomato", T, IngredientStatus::Raw, false,
                               "[CookingPot] Only accept chopped/processed ingredients"},
                      DropCase{"processed meat", IngredientType::Meat, IngredientStatus::Processed,
                               false, "[CookingPot] Only accept Onions, tomatoes or Mushrooms"},
                      DropCase{"processed bun", IngredientType::Bun, IngredientStatus::Processed,
                               false, "[CookingPot] Only accept Onions, tomatoes or Mushrooms"},
                      DropCase{"processed onion", O, IngredientStatus::Processed, true, nullptr},
                      DropCase{"processed tomato", T, IngredientStatus::Processed, true, nullptr},
                      DropCase{"processed mushroom", M, IngredientStatus::Processed, true,
                               nullptr}));

TEST_F(CookingPotTest, AFullPotRefusesQuietlyAndOtherThingsAreRefusedWithAWarning) {
    CookingPot* pot = PotOnShelf();
    for (int i = 0; i < 3; ++i) {
        chef.Give(MakeProcessed(T));
        ASSERT_TRUE(chef.PutDownOn(shelf));
    }
    // Right kind and right status, so the three ingredients already inside are the only ground for
    // refusal.
    Ingredient* fourth = MakeProcessed(T);
    chef.Give(fourth);
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(chef.Held(), fourth);
    EXPECT_TRUE(log.Entries().empty());
    // The refused tomato is still in the chef's hands and has to go before the next item is given.
    chef.PutDownOn(nullptr);

    chef.Give(MakeOddItem());
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_FALSE(pot->TryToDropIntoSlot(nullptr));
    // One from the odd item dropped through the shelf, one from the null passed straight to the
    // pot; the fourth tomato adds none.
    EXPECT_EQ(log.Count(RefuseEverythingElse), 2);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2);
    EXPECT_EQ(pot->Ingredients().size(), 3u);
}

TEST_F(CookingPotTest, TheLiquidRisesPerIngredientTakesTheLastColourAndDropsWhenEmptied) {
    CookingPot* pot = MakePot();
    // Three different kinds, so a colour kept from an earlier ingredient would show. The pot
    // accepts the mix; only pouring it is refused.
    const IngredientType kinds[] = {O, M, T};
    // Each ingredient adds 0.12, so the third brings the level to 0.36.
    const float levels[] = {0.12f, 0.24f, 0.36f};
    std::vector<Ingredient*> added;
    for (int i = 0; i < 3; ++i) {
        Ingredient* ingredient = MakeProcessed(kinds[i]);
        // A position away from the slot, so that moving the ingredient on entry would be noticed.
        // Soup poured from a plate behaves differently and does land on the slot's position.
        ingredient->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        ASSERT_TRUE(pot->TryToDropIntoSlot(ingredient));
        added.push_back(ingredient);
        EXPECT_NEAR(LiquidLevel(pot), levels[i], 1e-6f);
        EXPECT_EQ(pot->liquidMaterial->MainColor(), Kind(kinds[i])->baseColor);
        // Hidden inside the pot, where it was put in.
        EXPECT_FALSE(ingredient->GetComponent<engine::MeshRenderer>()->Enabled());
        EXPECT_EQ(ingredient->transform()->Parent(), pot->Slot());
        EXPECT_EQ(ingredient->transform()->Position(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
        // Icons fill from the left in order of arrival: after the second drop (i = 1) slots 0 and
        // 1 show onion and mushroom, and slot 2 still shows the plus.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(Icon(pot, p), p <= i ? Kind(kinds[p])->sprite.Get() : plusIcon);
    }
    EXPECT_EQ(pot->Ingredients(), added);

    pot->EmptyPan();
    EXPECT_TRUE(pot->IsEmpty());
    EXPECT_EQ(LiquidLevel(pot), 0.0f);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Icon(pot, p), plusIcon);
    // Forgotten, not destroyed: they stay hidden in the slot.
    for (Ingredient* ingredient : added) EXPECT_EQ(ingredient->transform()->Parent(), pot->Slot());
}

TEST_F(CookingPotTest, APlatesSoupIsPouredIntoAnEmptyPotAndIsDoneAtOnce) {
    CookingPot* pot = PotOnShelf();
    Plate* plate = MakePlate();
    // Kept apart from the plate, which is empty after the pour, so the same ingredients in the
    // same order can be looked for in the pot.
    std::vector<Ingredient*> soup = Soup(M);
    plate->AddIngredients(soup);
    chef.Give(plate);

    EXPECT_FALSE(chef.PutDownOn(shelf));  // the avatar keeps its plate
    EXPECT_EQ(chef.Held(), plate);
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(pot->Ingredients(), soup);
    // Three ingredients dropped singly would still have to cook; soup from a plate counts as
    // finished without a single frame run.
    EXPECT_TRUE(pot->IsCookFinished());
    EXPECT_NEAR(LiquidLevel(pot), 0.36f, 1e-6f);
    for (Ingredient* ingredient : soup) {
        EXPECT_EQ(ingredient->transform()->Parent(), pot->Slot());
        EXPECT_EQ(ingredient->transform()->Position(), pot->Slot()->Position());
    }
}

TEST_F(CookingPotTest, AMixedPlateIsNotPouredIntoThePot) {
    CookingPot* pot = PotOnShelf();
    Plate* plate = MakePlate();
    // Three ingredients, as many as a soup has, so only the mix of kinds can stop the pour.
    plate->AddIngredients(Processed({O, T, T}));
    log.Clear();
    chef.Give(plate);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(pot->IsEmpty());
    EXPECT_EQ(plate->Ingredients().size(), 3u);
    EXPECT_EQ(log.Count(MixedSoup), 1);
}

TEST_F(CookingPotTest, AFinishedSoupIsPouredOntoACarriedCleanEmptyPlateOnly) {
    CookingPot* pot = FillWithSoup(PotOnShelf(), T);
    // A copy by value, which still lists the soup after the pot has emptied itself.
    std::vector<Ingredient*> soup = pot->Ingredients();

    Plate* dirty = MakePlate();
    dirty->SetDirty();
    chef.Give(dirty);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(dirty->IsEmpty());
    // Frees the chef's hands for the next plate; the pot stays on the shelf with its soup.
    chef.PutDownOn(nullptr);

    Plate* holding = MakePlate();
    std::vector<Ingredient*> onPlate = Processed({O});
    holding->AddIngredients(onPlate);
    chef.Give(holding);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(holding->Ingredients(), onPlate);
    // Checked after both refusals, so it covers the dirty plate and the occupied one alike.
    EXPECT_EQ(pot->Ingredients(), soup);
    EXPECT_TRUE(pot->IsCookFinished());
    chef.PutDownOn(nullptr);

    Plate* clean = MakePlate();
    chef.Give(clean);
    // False although the pour succeeds: the soup moves, but the plate stays in the chef's hands.
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(chef.Held(), clean);
    EXPECT_EQ(clean->Ingredients(), soup);
    EXPECT_TRUE(pot->IsEmpty());
    EXPECT_FALSE(pot->IsCookFinished());
    EXPECT_EQ(LiquidLevel(pot), 0.0f);
}

TEST_F(CookingPotTest, AnUnfinishedPotPoursNothing) {
    CookingPot* pot = PotOnShelf();
    // No time runs after the drops, so the pot is full but uncooked, which separates "three
    // inside" from "finished".
    for (int i = 0; i < 3; ++i) pot->TryToDropIntoSlot(MakeProcessed(O));
    Plate* plate = MakePlate();
    chef.Give(plate);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(pot->Ingredients().size(), 3u);
}

TEST_F(CookingPotTest, AskedToHandOutThePotNeverGivesItselfButPoursOntoAGivenCleanPlate) {
    CookingPot* pot = FillWithSoup(MakePot(), O);
    EXPECT_EQ(pot->TryToPickUpFromSlot(nullptr), nullptr);
    EXPECT_EQ(pot->Ingredients().size(), 3u);

    Plate* plate = MakePlate();
    // Null here as well, though the soup has moved. The answer cannot tell a pour from a refusal,
    // so the contents of both sides are checked.
    EXPECT_EQ(pot->TryToPickUpFromSlot(plate), nullptr);
    EXPECT_EQ(plate->Ingredients().size(), 3u);
    EXPECT_TRUE(pot->IsEmpty());
}

TEST_F(CookingPotTest, ANewPotHasNoPhysicsAndAHiddenPanel) {
    CookingPot* pot = MakePot();
    EXPECT_TRUE(pot->IsEmpty());
    // Kinematic body and disabled collider go together: both are reversed below once the pot is
    // put down on nothing and left without a parent.
    EXPECT_TRUE(pot->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(pot->GetComponent<engine::Collider>()->Enabled());
    EXPECT_EQ(pot->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);

    chef.Give(pot);
    chef.PutDownOn(nullptr);
    EXPECT_EQ(pot->transform()->Parent(), nullptr);
    EXPECT_FALSE(pot->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(pot->GetComponent<engine::Collider>()->Enabled());
}

// The panel fades on the real clock, so it also fades in the frozen game-over screen.
TEST_F(CookingPotTest, LevelStartFadesThePanelInOverASecondAndTimeOverFadesItOut) {
    CookingPot* pot = MakePot();
    auto* panel = pot->GetComponent<engine::CanvasGroup>();

    GameManager::OnLevelStart.Raise();
    // Halfway through the fade. The wide bounds of 0.2 and 0.8 prove that it is under way without
    // fixing its curve.
    RunSeconds(0.5);
    EXPECT_GT(panel->Alpha(), 0.2f);
    EXPECT_LT(panel->Alpha(), 0.8f);
    // Completes the one second, with two frames to spare so that the last step has surely run
    // before the exact comparison.
    RunSeconds(0.5 + 2 * testsupport::kFrame);
    EXPECT_EQ(panel->Alpha(), 1.0f);

    // With game time frozen, a fade driven by scaled time would stay at 1 and fail the checks
    // below.
    world.SetTimeScale(0.0f);
    GameManager::OnTimeIsOver.Raise();
    RunSeconds(0.5);
    EXPECT_GT(panel->Alpha(), 0.2f);
    EXPECT_LT(panel->Alpha(), 0.8f);
    RunSeconds(0.5 + 2 * testsupport::kFrame);
    EXPECT_EQ(panel->Alpha(), 0.0f);
}

TEST_F(CookingPotTest, ADisabledPotNoLongerListensToTheLevel) {
    CookingPot* pot = MakePot();
    auto* panel = pot->GetComponent<engine::CanvasGroup>();
    pot->gameObject()->SetActive(false);
    GameManager::OnLevelStart.Raise();
    // Longer than the one-second fade, so a pot that still listened would be fully visible by now.
    RunSeconds(1.5);
    EXPECT_EQ(panel->Alpha(), 0.0f);

    pot->gameObject()->SetActive(true);
    // Raised again because the pot missed the first event while inactive; this shows that enabling
    // it restores the subscription.
    GameManager::OnLevelStart.Raise();
    RunSeconds(1.5);
    EXPECT_EQ(panel->Alpha(), 1.0f);
}

}  // namespace
