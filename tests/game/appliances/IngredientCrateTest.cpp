/*
 * A crate gives an ingredient to empty hands, from a stock of inactive copies while it lasts and
 * from its template after that, unless an item lies in its slot, which then goes out first. The
 * first fixture covers takes and drops with the default crate, the second one the stock: its size,
 * its order, copies that vanish and a missing template. Results are read from the scene itself, by
 * counting objects, active ingredients and lid triggers. Waiting copies are root objects, so they
 * do not go away with their crate and the tests remove them by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class IngredientCrateTest : public StationFixture {
  protected:
    IngredientCrateTest() {
        crate = MakeCrate(IngredientType::Tomato, IngredientStatus::Raw, {1.0f, 0.0f, 2.0f});
        Tick();
    }
    // A running total of how often the lid was triggered, so tests compare it with the number of
    // takes so far.
    int Opens() const { return crateLid->TriggerCount(IngredientCrate::OpenHash); }

    IngredientCrate* crate = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(IngredientCrateTest, EveryTakeFromAnEmptyCrateMakesANewRawIngredientAndOpensTheLid) {
    Ingredient* previous = nullptr;
    for (int take = 1; take <= 3; ++take) {
        SCOPED_TRACE(take);
        // The cast gives null both for no item and for an item of another type, so the check below
        // covers both.
        auto* fresh = dynamic_cast<Ingredient*>(crate->TryToPickUpFromSlot(nullptr));
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, previous);
        EXPECT_EQ(fresh->Type(), IngredientType::Tomato);
        EXPECT_EQ(fresh->Status(), IngredientStatus::Raw);
        EXPECT_EQ(fresh->transform()->Parent(), nullptr);  // a root object, not the crate's
        EXPECT_EQ(fresh->transform()->Position(), crate->Slot()->Position());
        EXPECT_EQ(fresh->transform()->Rotation(), engine::Quat::Identity());
        EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
        EXPECT_TRUE(fresh->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(fresh->GetComponent<engine::Collider>()->Enabled());
        EXPECT_EQ(Opens(), take);
        previous = fresh;
    }
}

TEST_F(IngredientCrateTest, ATemplateAuthoredInactiveStillHandsOutALiveIngredient) {
    // Switched off after the crate was built. A plain copy would be inactive as well, so the crate
    // itself has to wake what it hands out.
    crate->ingredientPrefab->gameObject()->SetActive(false);
    auto* fresh = dynamic_cast<Ingredient*>(crate->TryToPickUpFromSlot(nullptr));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(fresh->GetComponent<engine::Rigidbody>()->isKinematic);  // its creation step ran
    EXPECT_FALSE(fresh->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(IngredientCrateTest, AProcessedTemplateGivesProcessedIngredients) {
    IngredientCrate* sliced =
        MakeCrate(IngredientType::Mushroom, IngredientStatus::Processed, {5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(chef.TakeFrom(sliced));
    auto* mushroom = chef.HeldAs<Ingredient>();
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->Status(), IngredientStatus::Processed);
    // The mesh has to fit the status too: a processed mushroom that looked raw would pass the
    // check above.
    EXPECT_EQ(mushroom->GetComponent<engine::MeshFilter>()->Mesh(), "mushroom_sliced");
}

TEST_F(IngredientCrateTest, AnItemPutOnTheCrateComesBackFirstWithoutANewIngredient) {
    Plate* plate = MakePlate();
    chef.Give(plate);
    ASSERT_TRUE(chef.PutDownOn(crate));
    EXPECT_EQ(ParentOf(plate), crate->Slot());

    FakeAvatar helper{scene(), "Helper"};
    Plate* second = MakePlate();
    helper.Give(second);
    EXPECT_FALSE(helper.PutDownOn(crate));  // one item at a time
    EXPECT_EQ(helper.Held(), second);

    // Counted after all plates and avatars exist, so a rise during the take could come only from a
    // newly made ingredient.
    const std::size_t objectsBefore = scene().ObjectCount();
    // Lit by hand, because the crate has to switch the highlight off when it gives the plate away.
    plate->ToggleHighlightOn();
    ASSERT_TRUE(chef.TakeFrom(crate));
    EXPECT_EQ(chef.Held(), plate);
    EXPECT_FALSE(IsLit(*plate->GetComponent<engine::MeshRenderer>()));
    // The lid stays shut for an item that only lay on the crate. It opens for the third avatar,
    // who finds the slot empty and gets a real ingredient.
    EXPECT_EQ(Opens(), 0);
    EXPECT_EQ(scene().ObjectCount(), objectsBefore);

    FakeAvatar third{scene(), "Third"};
    ASSERT_TRUE(third.TakeFrom(crate));
    EXPECT_NE(third.HeldAs<Ingredient>(), nullptr);
    EXPECT_EQ(Opens(), 1);
}

TEST_F(IngredientCrateTest, NothingIsLoggedOnAnyTakeOrDrop) {
    // Building the fixture may log, so only the takes and drops below count.
    log.Clear();
    Plate* plate = MakePlate();
    chef.Give(plate);
    chef.PutDownOn(crate);
    chef.TakeFrom(crate);
    FakeAvatar helper{scene(), "Helper"};
    helper.TakeFrom(crate);
    EXPECT_TRUE(log.Entries().empty());
}

// What a player, the stations and the renderer can tell about a handed-out ingredient.
struct Observed {
    IngredientType type;
    IngredientStatus status;
    bool root;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
    bool active;
    bool kinematic;
    bool colliderEnabled;
    std::string mesh;
    bool rendererEnabled;
    int highlight;

    // Reads everything at one moment. The values are copies, so a later change to the item does
    // not alter an earlier observation.
    static Observed Of(const Ingredient& item) {
        const engine::Transform* t = item.transform();
        const auto* renderer = item.GetComponent<engine::MeshRenderer>();
        return {item.Type(),
                item.Status(),
                t->Parent() == nullptr,
                t->Position(),
                t->Rotation(),
                t->LocalScale(),
                item.gameObject()->ActiveInHierarchy(),
                item.GetComponent<engine::Rigidbody>()->isKinematic,
                item.GetComponent<engine::Collider>()->Enabled(),
                item.GetComponent<engine::MeshFilter>()->Mesh(),
                renderer->Enabled(),
                renderer->ResolveInt(Interactable::Highlight)};
    }
    // Ties references to the fields for one comparison. A new field has to be added both here and
    // in Of, or the comparison silently leaves it out.
    auto Tie() const {
        return std::tie(type, status, root, position, rotation, scale, active, kinematic,
                        colliderEnabled, mesh, rendererEnabled, highlight);
    }
    bool operator==(const Observed& other) const { return Tie() == other.Tie(); }
};

class IngredientCrateStockTest : public StationFixture {
  protected:
    // Every crate of this fixture stands here. Two crates at one place give equal positions, which
    // the comparison of a stocked and a fresh ingredient relies on.
    static constexpr engine::Vec3 kPlace{1.0f, 0.0f, 2.0f};

    IngredientCrate* Crate(int stockSize, IngredientStatus status = IngredientStatus::Raw) {
        return MakeCrate(IngredientType::Tomato, status, kPlace, stockSize);
    }
    // The copies waiting in crates: inactive ingredients that are root objects (the templates
    // hang under their holder), in the order they were made.
    std::vector<Ingredient*> Waiting() {
        // The search covers inactive objects as well, and the whole scene, so copies of every
        // crate are mixed in the result. A test that wants the stock of one crate must have no
        // others around.
        std::vector<Ingredient*> all;
        scene().FindAll(all);
        std::vector<Ingredient*> waiting;
        for (Ingredient* item : all)
            if (!item->gameObject()->ActiveInHierarchy() && !item->transform()->Parent())
                waiting.push_back(item);
        return waiting;
    }
    // Ingredients that are active in the scene, which means handed out: templates and waiting
    // copies do not show up.
    std::vector<Ingredient*> InPlay() {
        std::vector<Ingredient*> found;
        scene().FindAllActive(found);
        return found;
    }
    int Opens() const { return crateLid->TriggerCount(IngredientCrate::OpenHash); }
    static Ingredient* Take(IngredientCrate* crate) {
        return dynamic_cast<Ingredient*>(crate->TryToPickUpFromSlot(nullptr));
    }
};

TEST_F(IngredientCrateStockTest, TheStockIsMadeAtCreationAndStaysOutOfPlay) {
    // 0 is a crate without stock, 1 the smallest stock and 3 one with several copies.
    for (int size : {0, 1, 3}) {
        SCOPED_TRACE(size);
        IngredientCrate* crate = Crate(size);
        // A second of running time shows that no copy wakes up by itself and that the stock
        // neither grows nor shrinks.
        RunFor(1.0);
        EXPECT_EQ(crate->StockLeft(), static_cast<std::size_t>(size));
        EXPECT_EQ(Waiting().size(), static_cast<std::size_t>(size));
        EXPECT_TRUE(InPlay().empty());
        // Active interactables are what an avatar could face, so a waiting copy must not be among
        // them.
        std::vector<Interactable*> facing;
        scene().FindAllActive(facing);
        for (Ingredient* copy : Waiting()) {
            EXPECT_EQ(std::count(facing.begin(), facing.end(), copy), 0);
            EXPECT_EQ(copy->GetComponent<engine::Collider>()->Enabled(), false);
        }
        scene().Destroy(crate->gameObject());
        // Destroying the crate leaves the root copies behind. Without this the next size would
        // count them too, for example 4 instead of 3 in the last round.
        for (Ingredient* copy : Waiting()) scene().Destroy(copy->gameObject());
        Tick();
    }
}

TEST_F(IngredientCrateStockTest, TakesHandOutTheStockOldestFirstThenCopyTheTemplate) {
    IngredientCrate* crate = Crate(3);
    // Taken before the first take, since a copy that is handed out becomes active and drops out of
    // Waiting.
    const std::vector<Ingredient*> stock = Waiting();
    ASSERT_EQ(stock.size(), 3u);
    const std::size_t objects = scene().ObjectCount();
    for (int take = 1; take <= 5; ++take) {
        SCOPED_TRACE(take);
        Ingredient* fresh = Take(crate);
        ASSERT_NE(fresh, nullptr);
        // Takes 1 to 3 return stock entries 0 to 2 and create nothing. Take 4 makes the first new
        // object and take 5 the second, so the scene then holds objects + 1 and objects + 2.
        if (take <= 3) {
            EXPECT_EQ(fresh, stock[static_cast<std::size_t>(take - 1)]);
            EXPECT_EQ(scene().ObjectCount(), objects);
        } else {
            EXPECT_EQ(std::count(stock.begin(), stock.end(), fresh), 0);
            EXPECT_EQ(scene().ObjectCount(), objects + static_cast<std::size_t>(take - 3));
        }
        // The difference is cut at 0 before the cast: at take 5 it is -2, which would turn into a
        // huge unsigned number.
        EXPECT_EQ(crate->StockLeft(), static_cast<std::size_t>(std::max(0, 3 - take)));
        EXPECT_EQ(Opens(), take);
        EXPECT_EQ(InPlay().size(), static_cast<std::size_t>(take));
    }
}

// A copy from the stock cannot be told from one the crate makes at the take.
TEST_F(IngredientCrateStockTest, AStockedIngredientArrivesLikeAFreshCopy) {
    for (IngredientStatus status : {IngredientStatus::Raw, IngredientStatus::Processed}) {
        SCOPED_TRACE(static_cast<int>(status));
        IngredientCrate* stocked = Crate(1, status);
        IngredientCrate* copying = Crate(0, status);
        // The stocked copy has now waited for half a second while the other does not exist yet, so
        // any trace of waiting would show up in the comparison.
        RunFor(0.5);
        Ingredient* fromStock = Take(stocked);
        Ingredient* copied = Take(copying);
        ASSERT_NE(fromStock, nullptr);
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(fromStock->transform()->Position(), stocked->Slot()->Position());
        EXPECT_TRUE(Observed::Of(*fromStock) == Observed::Of(*copied));
        EXPECT_EQ(fromStock->Status(), status);
        EXPECT_TRUE(fromStock->gameObject()->ActiveInHierarchy());
        EXPECT_TRUE(fromStock->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(fromStock->GetComponent<engine::Collider>()->Enabled());

        // Carried and dropped on the floor, both behave alike too.
        FakeAvatar first{scene(), "First"};
        FakeAvatar second{scene(), "Second"};
        first.Give(fromStock);
        second.Give(copied);
        // The floor drop switches physics on. No frame runs between the two drops and the
        // comparison, so neither item has fallen further than the other.
        ASSERT_TRUE(first.PutDownOn(nullptr));
        ASSERT_TRUE(second.PutDownOn(nullptr));
        EXPECT_FALSE(fromStock->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_TRUE(fromStock->GetComponent<engine::Collider>()->Enabled());
        EXPECT_TRUE(Observed::Of(*fromStock) == Observed::Of(*copied));
    }
}

TEST_F(IngredientCrateStockTest, AWaitingCopyDestroyedMeanwhileIsSkipped) {
    IngredientCrate* crate = Crate(2);
    const std::vector<Ingredient*> stock = Waiting();
    ASSERT_EQ(stock.size(), 2u);
    // Takes the older copy away behind the crate's back, the very one the next take would
    // otherwise return.
    scene().Destroy(stock[0]->gameObject());
    Tick();
    // The count covers living copies only: 2 were made and 1 is left, although no take has
    // happened.
    EXPECT_EQ(crate->StockLeft(), 1u);
    EXPECT_EQ(Take(crate), stock[1]);
    // The stock is used up now, so this one comes from the template and has to be active like any
    // other.
    Ingredient* copied = Take(crate);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->gameObject()->ActiveInHierarchy());
}

TEST_F(IngredientCrateStockTest, AStockSizeOutOfRangeIsCutWithAWarning) {
    // The size written in the content and the number of copies the crate really makes.
    struct Case {
        int authored;
        std::size_t kept;
    };
    // One value past each end of the range: -2 becomes 0, and one more than the maximum becomes
    // the maximum.
    for (const Case& c :
         {Case{-2, 0u}, Case{IngredientCrate::MaxStockSize + 1,
                             static_cast<std::size_t>(IngredientCrate::MaxStockSize)}}) {
        SCOPED_TRACE(c.authored);
        log.Clear();
        IngredientCrate* crate = Crate(c.authored);
        EXPECT_EQ(crate->StockLeft(), c.kept);
        // The warning names the authored and the kept number, so both are built into the expected
        // text. Exactly one is expected per crate.
        EXPECT_EQ(
            log.Count("[IngredientCrate] stockSize " + std::to_string(c.authored) +
                      " on Crate is outside 0 to " + std::to_string(IngredientCrate::MaxStockSize) +
                      "; the crate keeps " + std::to_string(c.kept)),
            1);
        scene().Destroy(crate->gameObject());
        for (Ingredient* copy : Waiting()) scene().Destroy(copy->gameObject());
        Tick();
    }
}

// Without a template the crate still opens, hands out nothing and says what is missing, even
// with copies of the old template waiting.
TEST_F(IngredientCrateStockTest, ACrateWithoutTemplateHandsOutNothingAndSaysSo) {
    IngredientCrate* crate = Crate(2);
    // Cleared after creation, so the two copies already exist and the crate still has something it
    // could hand out.
    crate->ingredientPrefab = nullptr;
    log.Clear();
    EXPECT_EQ(crate->TryToPickUpFromSlot(nullptr), nullptr);
    EXPECT_EQ(log.Count("[IngredientCrate] ingredientPrefab is not set on Crate"), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(Opens(), 1);
    // The failed take must not use up a copy: both are still waiting and none was woken.
    EXPECT_EQ(crate->StockLeft(), 2u);
    EXPECT_TRUE(InPlay().empty());
}

}  // namespace
