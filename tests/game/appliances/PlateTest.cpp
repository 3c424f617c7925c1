/*
 * A plate takes ingredients as one whole list, shows an icon for each and a tinted soup when they
 * make one, and passes its contents on to other plates or back to a pot. The first part checks the
 * soup rule on plain lists, both directly and through the plate, which adds the message to the
 * player. The rest puts pots, plates and other items onto a plate standing on a shelf. There the
 * return value tells only whether the avatar's item was put down, so a pour that worked still
 * returns false, and the tests look at both containers to see what moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/MeshRenderer.h"
#include "engine/log/LogLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/model/SoupRule.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using testsupport::CookingPot;
using testsupport::FakeAvatar;
using testsupport::Ingredient;
using testsupport::IngredientType;
using testsupport::Plate;
using testsupport::TestShelf;

constexpr IngredientType O = IngredientType::Onion;
constexpr IngredientType T = IngredientType::Tomato;
constexpr IngredientType M = IngredientType::Mushroom;
constexpr IngredientType Meat = IngredientType::Meat;

// Log texts are compared in full, so these have to follow the plate's wording letter by letter.
const char* const NotASoupKind = "[Plate] Soup only must contain onion, tomato or mushroom";
const char* const MixedSoup =
    "[Plate] Soup with mixed ingredients! You must thrash it away! What a waste!";

class PlateTest : public testsupport::KitchenItemsFixture {
  protected:
    static bool SoupShown(const Plate* plate) { return plate->soup->gameObject()->ActiveSelf(); }
    // Reads the material of this plate's own soup object, which lets a test see whether tinting
    // one plate changed another.
    static engine::Color SoupColor(const Plate* plate) {
        return plate->soup->gameObject()
            ->GetComponent<engine::MeshRenderer>()
            ->SharedMaterial()
            ->MainColor();
    }
    // Counts the enabled images over all the icon slots, so an icon left on in a later slot is
    // noticed as well.
    static int IconsShown(const Plate* plate) {
        int n = 0;
        for (const auto& image : plate->ingredientUISlots) n += image->Enabled() ? 1 : 0;
        return n;
    }
    // A pot holding a finished soup, poured back into it from a plate.
    CookingPot* PotWithSoup(IngredientType kind) {
        // Gets a finished pot without running the cooking time: the soup is made on a plate and
        // poured into the empty pot. The log is cleared last, so callers start with an empty one.
        CookingPot* pot = MakePot();
        Plate* source = MakePlate();
        source->AddIngredients(Soup(kind));
        pot->TryToDropIntoSlot(source);
        log.Clear();
        return pot;
    }
    // A plate standing on a shelf, as on a counter: drops on the shelf reach the plate.
    Plate* PlateOnShelf(TestShelf*& shelf) {
        // Hands the new shelf back through the reference, because tests drop onto the shelf and
        // not onto the plate. The helper is gone on return, but the plate already stands in the
        // slot.
        shelf = MakeShelf({3.0f, 0.0f, 0.0f});
        Plate* plate = MakePlate();
        FakeAvatar helper(scene(), "Helper");
        helper.Give(plate);
        helper.PutDownOn(shelf);
        return plate;
    }
};

using Verdict = Stovenic::Model::SoupVerdict;

// One list of ingredients with the rule's answer and the plate's message. A wrong count has no
// message, since a plate with too few ingredients is nothing to warn about.
struct SoupCase {
    std::vector<IngredientType> kinds;
    Verdict verdict;
    const char* message;  // what the plate logs; nullptr: nothing
};

// Joins the item makers of the plate fixture with the parameter, as TEST_P needs both in one
// class.
class SoupRuleTest : public PlateTest, public ::testing::WithParamInterface<SoupCase> {};

// The rule's verdict, and what the plate (which tells the player) makes of it.
TEST_P(SoupRuleTest, OnlyAFullPotOfOneSoupKindMakesASoup) {
    const SoupCase& c = GetParam();
    std::vector<Ingredient*> list;
    for (IngredientType kind : c.kinds) list.push_back(MakeProcessed(kind));
    // Making the ingredients may log, and the checks below expect an empty log before the plate is
    // asked.
    log.Clear();
    // The rule is asked first and must stay silent. Asked after the plate, its silence could not
    // be told from the plate's message.
    EXPECT_EQ(Stovenic::Model::SoupRule::Judge(list), c.verdict);
    EXPECT_TRUE(log.Entries().empty()) << "the rule itself says nothing";
    EXPECT_EQ(Plate::CheckSoupIngredients(&list), c.verdict == Verdict::Soup);
    if (c.message) {
        // Exactly one entry, so a list with two faults, such as meat followed by onions, gets only
        // the message of the first one found.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.message);
    } else {
        EXPECT_TRUE(log.Entries().empty());
    }
}

// The count comes first, so four mushrooms are a wrong count although they are all of one kind.
// With three, the first kind is looked at next and the others are then compared with it: onion,
// meat, meat passes the first step and fails as mixed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SoupRuleTest,
    ::testing::Values(SoupCase{{}, Verdict::WrongCount, nullptr},
                      SoupCase{{O, O}, Verdict::WrongCount, nullptr},
                      SoupCase{{O, O, O}, Verdict::Soup, nullptr},
                      SoupCase{{T, T, T}, Verdict::Soup, nullptr},
                      SoupCase{{M, M, M}, Verdict::Soup, nullptr},
                      SoupCase{{M, M, M, M}, Verdict::WrongCount, nullptr},
                      SoupCase{{Meat, Meat, Meat}, Verdict::NotASoupKind, NotASoupKind},
                      SoupCase{{O, Meat, Meat}, Verdict::MixedKinds, MixedSoup},
                      // Only the first kind is held against the soup kinds.
                      SoupCase{{Meat, O, O}, Verdict::NotASoupKind, NotASoupKind},
                      SoupCase{{O, T, M}, Verdict::MixedKinds, MixedSoup},
                      SoupCase{{T, T, O}, Verdict::MixedKinds, MixedSoup}));

TEST_F(PlateTest, AMissingIngredientIsNoSoup) {
    // The list has three entries, so its size alone would pass. The null in the middle has to be
    // noticed before its kind is read.
    std::vector<Ingredient*> list = {MakeProcessed(O), nullptr, MakeProcessed(O)};
    EXPECT_EQ(Stovenic::Model::SoupRule::Judge(list), Verdict::WrongCount);
}

TEST_F(PlateTest, NoListIsNoSoup) { EXPECT_FALSE(Plate::CheckSoupIngredients(nullptr)); }

TEST_F(PlateTest, ANewPlateIsCleanEmptyAndWithoutPhysics) {
    Plate* plate = MakePlate();
    EXPECT_TRUE(plate->IsClean());
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_FALSE(SoupShown(plate));
    EXPECT_EQ(IconsShown(plate), 0);
    EXPECT_EQ(plate->meshRenderer->SharedMaterial(), cleanMaterial);
    EXPECT_TRUE(plate->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(plate->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(PlateTest, AMushroomSoupShowsItsColourAndOneIconPerIngredient) {
    Plate* plate = MakePlate();
    Plate* other = MakePlate();
    std::vector<Ingredient*> soup = Soup(M);
    EXPECT_TRUE(plate->AddIngredients(soup));
    EXPECT_EQ(plate->Ingredients(), soup);
    EXPECT_TRUE(SoupShown(plate));
    EXPECT_EQ(SoupColor(plate), Kind(M)->baseColor);
    // The second plate is there for this check: if both used one material, tinting the first would
    // colour the second too.
    EXPECT_NE(SoupColor(other), Kind(M)->baseColor);  // each plate tints its own soup
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(plate->ingredientUISlots[i]->Enabled());
        EXPECT_EQ(plate->ingredientUISlots[i]->GetSprite(), Kind(M)->sprite.Get());
    }
    // Three ingredients fill slots 0 to 2, and slot 3 has to stay off.
    EXPECT_FALSE(plate->ingredientUISlots[3]->Enabled());
    for (Ingredient* ingredient : soup) {
        EXPECT_EQ(ingredient->transform()->Parent(), plate->Slot());
        EXPECT_EQ(ingredient->transform()->Position(), plate->Slot()->Position());
    }
    EXPECT_TRUE(log.Entries().empty());
}

// Soups are told apart by more than colour: each kind's mark shows over the soup, as on its
// order card, and the next soup on the same plate shows its own.
TEST_F(PlateTest, EachSoupShowsItsKindsMarkOverTheSoup) {
    Plate* plate = MakePlate();
    // Onion comes again at the end, so a mark that was set once and then kept would be found out
    // in both directions.
    for (const IngredientType kind : {O, T, M, O}) {
        ASSERT_TRUE(plate->AddIngredients(Soup(kind)));
        ASSERT_TRUE(SoupShown(plate));
        EXPECT_TRUE(plate->soupMark->Enabled());
        EXPECT_EQ(plate->soupMark->GetSprite(), Kind(kind)->soupMark.Get());
        // Needed in every round, since a plate that still holds something refuses the next soup.
        plate->RemoveAllIngredients();
        EXPECT_FALSE(SoupShown(plate));  // the mark goes with the soup it sits on
    }
    // Without this the loop would also pass if all kinds had the same mark.
    EXPECT_NE(Kind(O)->soupMark.Get(), Kind(T)->soupMark.Get());
}

TEST_F(PlateTest, ContentsThatAreNoSoupAreTakenWithIconsButNoSoup) {
    Plate* plate = MakePlate();
    // Two ingredients are a wrong count for a soup, yet the plate takes them: what makes a soup
    // decides the look, not whether the plate accepts the list.
    EXPECT_TRUE(plate->AddIngredients(Processed({O, Meat})));
    EXPECT_EQ(IconsShown(plate), 2);
    EXPECT_FALSE(SoupShown(plate));

    plate->RemoveAllIngredients();
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(IconsShown(plate), 0);
}

TEST_F(PlateTest, APlateThatHoldsSomethingTakesNoMore) {
    Plate* plate = MakePlate();
    std::vector<Ingredient*> first = Soup(T);
    std::vector<Ingredient*> second = Soup(O);
    plate->AddIngredients(first);
    EXPECT_FALSE(plate->AddIngredients(second));
    EXPECT_EQ(plate->Ingredients(), first);
    // The refused list has to keep its three ingredients, because the giver still owns them and
    // may try another plate.
    EXPECT_EQ(second.size(), 3u);
}

TEST_F(PlateTest, DirtyHidesTheSoupAndCleanDoesNotBringItBack) {
    Plate* plate = MakePlate();
    plate->AddIngredients(Soup(O));
    plate->SetDirty();
    EXPECT_FALSE(plate->IsClean());
    EXPECT_FALSE(SoupShown(plate));
    EXPECT_EQ(plate->meshRenderer->SharedMaterial(), dirtyMaterial);
    // Cleaning restores the material and the clean state only. The soup was hidden by SetDirty and
    // nothing here shows it again.
    plate->SetClean();
    EXPECT_TRUE(plate->IsClean());
    EXPECT_FALSE(SoupShown(plate));
    EXPECT_EQ(plate->meshRenderer->SharedMaterial(), cleanMaterial);
}

TEST_F(PlateTest, AFinishedPotIsPouredOntoAPlateOnACounterAndTheAvatarKeepsThePot) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    CookingPot* pot = PotWithSoup(T);
    // A copy, made before the pour, because the pot's own list is empty afterwards.
    std::vector<Ingredient*> soup = pot->Ingredients();
    FakeAvatar chef(scene());
    chef.Give(pot);

    // False although the soup moves: the pot stays in the hands and only its contents change
    // place.
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(chef.Held(), pot);
    EXPECT_EQ(plate->Ingredients(), soup);
    EXPECT_TRUE(SoupShown(plate));
    EXPECT_TRUE(pot->IsEmpty());
    // The pot also loses its finished state, or it would count as cooked with the next raw
    // ingredient in it.
    EXPECT_FALSE(pot->IsCookFinished());
}

TEST_F(PlateTest, PotsThatCannotPourLeaveBothAsTheyWere) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    FakeAvatar chef(scene());

    // Still raw contents: not cooked.
    CookingPot* unfinished = MakePot();
    // The tomato is processed, so the pot takes it, but no time passes and the cooking is not
    // finished.
    unfinished->TryToDropIntoSlot(MakeProcessed(T));
    chef.Give(unfinished);
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(unfinished->Ingredients().size(), 1u);
    // Frees the hands for the second pot.
    chef.PutDownOn(nullptr);

    // A plate that already holds something refuses a finished soup.
    std::vector<Ingredient*> onPlate = Processed({O});
    plate->AddIngredients(onPlate);
    CookingPot* finished = PotWithSoup(M);
    chef.Give(finished);
    // Here the pot is ready and the plate is the obstacle. Both sides are checked, because a pour
    // that stopped halfway could lose or double the ingredients.
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(plate->Ingredients(), onPlate);
    EXPECT_EQ(finished->Ingredients().size(), 3u);
    EXPECT_TRUE(finished->IsCookFinished());
}

TEST_F(PlateTest, APotPoursOntoADirtyPlateToo) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    plate->SetDirty();
    CookingPot* pot = PotWithSoup(O);
    FakeAvatar chef(scene());
    chef.Give(pot);
    // A pot does not ask whether the plate is clean, unlike a carried plate in a later test.
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(plate->Ingredients().size(), 3u);
    EXPECT_TRUE(pot->IsEmpty());
}

TEST_F(PlateTest, AnIngredientCannotBePutOnAPlate) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    Ingredient* tomato = MakeProcessed(T);
    FakeAvatar chef(scene());
    chef.Give(tomato);
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(chef.Held(), tomato);
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(log.Count("[Plate] Trying to dropping Ingredient into Plate! Not implemented"), 1);
}

TEST_F(PlateTest, ACarriedPlateEmptiesOntoACleanEmptyPlateOnly) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    Plate* carried = MakePlate();
    std::vector<Ingredient*> soup = Soup(M);
    carried->AddIngredients(soup);
    FakeAvatar chef(scene());
    chef.Give(carried);

    // The shelf plate is empty in both attempts, so its dirt is the only thing that can cause this
    // refusal.
    plate->SetDirty();
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(carried->Ingredients(), soup);

    plate->SetClean();
    // Same return value as the refused attempt above. Only the contents tell the two apart: the
    // soup is now on the shelf plate and the carried one is empty.
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_EQ(chef.Held(), carried);
    EXPECT_EQ(plate->Ingredients(), soup);
    EXPECT_TRUE(SoupShown(plate));
    EXPECT_TRUE(carried->IsEmpty());
    EXPECT_FALSE(SoupShown(carried));
}

TEST_F(PlateTest, AnEmptyPlateOntoAnEmptyPlateMovesNothingAndSaysNothing) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    Plate* carried = MakePlate();
    FakeAvatar chef(scene());
    chef.Give(carried);
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_TRUE(carried->IsEmpty());
    EXPECT_EQ(IconsShown(plate), 0);
    EXPECT_TRUE(log.Entries().empty());
    // Adding nothing succeeds and leaves the plate empty, so it could still take a real list
    // afterwards.
    EXPECT_TRUE(plate->AddIngredients({}));  // an empty list is taken by an empty plate
}

TEST_F(PlateTest, AnythingElseIsNotRecognised) {
    TestShelf* shelf = nullptr;
    Plate* plate = PlateOnShelf(shelf);
    FakeAvatar chef(scene());
    chef.Give(MakeOddItem());
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(shelf));
    EXPECT_FALSE(chef.HandsEmpty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "[Plate] Drop not recognized");
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    // The warning carries the plate's object name as its context, not that of the item offered.
    EXPECT_EQ(log.Entries()[0].contextName, plate->gameObject()->Name());
}

TEST_F(PlateTest, AskedToHandOutThePlateOnlyMovesItsContentsOntoACarriedEmptyPlate) {
    Plate* plate = MakePlate();
    std::vector<Ingredient*> soup = Soup(O);
    plate->AddIngredients(soup);
    // Asked with empty hands, the plate never gives itself away. It is the station below it that
    // hands it out.
    EXPECT_EQ(plate->TryToPickUpFromSlot(nullptr), nullptr);

    log.Clear();
    // The pot is empty, but a pot in the hands gets nothing this way, only a message. The soup is
    // checked after the ingredient has been tried as well.
    EXPECT_EQ(plate->TryToPickUpFromSlot(MakePot()), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "[Plate] Trying to pick from a plate with a CookingPot");
    EXPECT_EQ(log.Entries()[0].contextName, plate->gameObject()->Name());
    EXPECT_EQ(plate->TryToPickUpFromSlot(MakeProcessed(T)), nullptr);
    EXPECT_EQ(plate->Ingredients(), soup);

    Plate* full = MakePlate();
    full->AddIngredients(Processed({T}));
    // A carried plate with even one ingredient gets nothing, so two contents are never mixed.
    EXPECT_EQ(plate->TryToPickUpFromSlot(full), nullptr);
    EXPECT_EQ(plate->Ingredients(), soup);

    Plate* empty = MakePlate();
    // Null once more, although this time the contents moved: the avatar keeps its own plate, which
    // now holds the soup.
    EXPECT_EQ(plate->TryToPickUpFromSlot(empty), nullptr);
    EXPECT_EQ(empty->Ingredients(), soup);
    EXPECT_TRUE(plate->IsEmpty());
}

}  // namespace
