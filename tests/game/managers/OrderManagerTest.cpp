/*
 * Covers how orders are spawned, reused, expired and matched with plates, and what tip a delivery
 * earns. Init makes the first attempt itself and later ones follow at a fixed interval, up to five
 * orders in play; a delivery frees a place and an expiry does not. Plates go straight to
 * CheckIngredientsMatchOrder, and probes on the class-wide events record which order object was
 * spawned, expired or delivered, so reuse can be seen by comparing pointers. A table of plate and
 * recipe pairs at the end pins down the matching rule.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/EventProbe.h"
#include "tests/support/KitchenFixture.h"

namespace {

using testsupport::EventProbe;
using testsupport::Ingredient;
using testsupport::IngredientType;
using testsupport::kFrame;
using testsupport::Order;
using testsupport::OrderData;
using testsupport::OrderManager;
using IT = IngredientType;

class OrderManagerTest : public testsupport::OrdersFixture {
  protected:
    Order* SpawnedOrder(std::size_t i) const { return std::get<0>(spawned[i].args); }
    void Deliver(std::initializer_list<IngredientType> kinds) {
        std::vector<Ingredient*> plate = Plate(kinds);
        manager->CheckIngredientsMatchOrder(&plate);
    }
    Order* DeliveredOrder(std::size_t i) const { return std::get<0>(delivered[i].args); }
    int DeliveredTip(std::size_t i) const { return std::get<1>(delivered[i].args); }

    EventProbe<Order*> spawned{OrderManager::OnOrderSpawned, world};
    EventProbe<Order*> expired{OrderManager::OnOrderExpired, world};
    EventProbe<Order*, int> delivered{OrderManager::OnOrderDelivered, world};
    // Spawn times are measured from here, as the clock need not stand at zero when the test
    // begins.
    double start = world.Time().time;
};

TEST_F(OrderManagerTest, SpawnsEveryIntervalWithGrowingCountdownsUpToTheLimit) {
    manager->Init(level);
    EXPECT_EQ(spawned.Count(), 1u);  // the first attempt runs inside Init
    // Five orders at 0, 15, 30, 45 and 60 s fill the places, so the attempts at 75 and 90 s spawn
    // nothing. The run ends before the first order's 120 s are over, so no expiry mixes in.
    RunSeconds(100.0);
    ASSERT_EQ(spawned.Count(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Order* order = SpawnedOrder(i);
        EXPECT_DOUBLE_EQ(spawned[i].gameTime - start, 15.0 * static_cast<double>(i));
        EXPECT_FLOAT_EQ(order->InitialRemainingTime(), 120.0f + 20.0f * static_cast<float>(i));
        EXPECT_EQ(order->transform()->Parent(), manager->transform());
        EXPECT_TRUE(order->gameObject()->ActiveInHierarchy());
        EXPECT_NE(order, orderTemplate);
        EXPECT_EQ(order->OrderData()->ingredients, soup->ingredients);
        // The order holds a copy with the same ingredients, not the recipe object itself.
        EXPECT_NE(order->OrderData(), soup);
    }
    EXPECT_EQ(manager->gameObject()->ChildCount(), 5u);
}

TEST_F(OrderManagerTest, ADeliveryFreesAPlaceForTheNextRegularAttemptWhichReusesTheObject) {
    manager->Init(level);
    // Just after the fifth spawn at 60 s. The delivery then frees a place, but the next order
    // waits for the attempt at 75 s, which the 14 s below reach.
    RunSeconds(62.0);
    ASSERT_EQ(spawned.Count(), 5u);
    Deliver({IT::Onion, IT::Tomato, IT::Mushroom});
    ASSERT_EQ(delivered.Count(), 1u);
    EXPECT_EQ(DeliveredOrder(0), SpawnedOrder(0));
    EXPECT_EQ(spawned.Count(), 5u);  // not at once
    // The delivered order's copy is written over by the next set-up, not kept as it was.
    SpawnedOrder(0)->OrderData()->ingredients.emplace_back(Kind(IT::Bun));

    RunSeconds(14.0);
    ASSERT_EQ(spawned.Count(), 6u);
    EXPECT_EQ(SpawnedOrder(5)->OrderData()->ingredients, soup->ingredients);
    EXPECT_DOUBLE_EQ(spawned[5].gameTime - start, 75.0);
    EXPECT_EQ(SpawnedOrder(5), SpawnedOrder(0));
    // Reused: the previous 120 s plus 60 s plus 20 s for each of the four orders in play.
    EXPECT_FLOAT_EQ(SpawnedOrder(5)->InitialRemainingTime(), 260.0f);
    EXPECT_FALSE(SpawnedOrder(5)->IsDelivered());
    EXPECT_EQ(manager->gameObject()->ChildCount(), 5u);
}

TEST_F(OrderManagerTest, PooledObjectsAreReusedInTheOrderTheyWereDelivered) {
    OrderData* salad = MakeRecipe({IT::Lettuce, IT::Tomato});
    manager->Init(level);  // soup
    // The level's list is read at each attempt, so the second order, at 15 s, is already a salad.
    level->orders = {salad};
    RunSeconds(20.0);
    ASSERT_EQ(spawned.Count(), 2u);
    Order* soupOrder = SpawnedOrder(0);
    Order* saladOrder = SpawnedOrder(1);

    // The younger order goes back to the pool first. Reuse follows that order of return, so the
    // salad object comes back at 30 s and the soup object at 45 s, although the soup object is the
    // older one.
    Deliver({IT::Tomato, IT::Lettuce});
    Deliver({IT::Onion, IT::Tomato, IT::Mushroom});
    ASSERT_EQ(delivered.Count(), 2u);
    EXPECT_EQ(DeliveredOrder(0), saladOrder);
    EXPECT_EQ(DeliveredOrder(1), soupOrder);

    RunSeconds(26.0);  // attempts at 30 and 45 s
    ASSERT_EQ(spawned.Count(), 4u);
    EXPECT_EQ(SpawnedOrder(2), saladOrder);
    EXPECT_EQ(SpawnedOrder(3), soupOrder);
    EXPECT_EQ(manager->gameObject()->ChildCount(), 2u);
}

TEST_F(OrderManagerTest,
       AnExpiredOrderKeepsItsPlaceAndIsServedAfterOrdersThatArrivedBeforeItsRestart) {
    manager->Init(level);
    // The first order's 120 s end within this run; it then restarts with a new arrival time but
    // still takes up one of the five places.
    RunSeconds(125.0);
    ASSERT_EQ(expired.Count(), 1u);
    Order* first = SpawnedOrder(0);
    EXPECT_EQ(std::get<0>(expired[0].args), first);
    EXPECT_EQ(spawned.Count(), 5u);  // the expiry freed no place

    // All five orders want the same soup, so which one each plate goes to depends on arrival time
    // alone.
    for (int i = 0; i < 5; ++i) Deliver({IT::Mushroom, IT::Onion, IT::Tomato});
    ASSERT_EQ(delivered.Count(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(DeliveredOrder(i), SpawnedOrder(i + 1));
    EXPECT_EQ(DeliveredOrder(4), first);
    // At most 60 s left of at least 120 s: the tip is at most 2.
    EXPECT_LE(DeliveredTip(4), 2);
}

TEST_F(OrderManagerTest, OrdersArrivingInTheSameFrameAreServedInSpawnOrder) {
    // Spawns now fall at 0, 60 and 120 s, and the first order's 120 s run out exactly at the
    // third.
    manager->spawnIntervalBetweenOrders = 60.0f;
    manager->Init(level);
    RunSeconds(120.0);  // the first order restarts in the frame of the third spawn
    ASSERT_EQ(spawned.Count(), 3u);
    ASSERT_EQ(expired.Count(), 1u);
    ASSERT_EQ(SpawnedOrder(0)->ArrivalTime(), SpawnedOrder(2)->ArrivalTime());

    for (int i = 0; i < 3; ++i) Deliver({IT::Onion, IT::Tomato, IT::Mushroom});
    ASSERT_EQ(delivered.Count(), 3u);
    // The second order arrived at 60 s and is now the oldest. The other two share an arrival time
    // of 120 s, and the one spawned earlier wins the tie.
    EXPECT_EQ(DeliveredOrder(0), SpawnedOrder(1));
    EXPECT_EQ(DeliveredOrder(1), SpawnedOrder(0));
    EXPECT_EQ(DeliveredOrder(2), SpawnedOrder(2));
}

TEST_F(OrderManagerTest, TheOldestWaitingOrderIsServedAndItsTipComesFromItsTimesBeforeDelivery) {
    manager->Init(level);
    RunSeconds(16.0);
    ASSERT_EQ(spawned.Count(), 2u);
    // Worked out before the plate goes in, since delivering changes the order. After 16 s about
    // 104 of 120 s are left, above the 90 s mark, so the tip is 6.
    const int expectedTip = OrderManager::CalculateTip(*SpawnedOrder(0));
    EventProbe<Order*> orderDelivered{SpawnedOrder(0)->OnDelivered, world};

    Deliver({IT::Onion, IT::Tomato, IT::Mushroom});
    ASSERT_EQ(delivered.Count(), 1u);
    EXPECT_EQ(DeliveredOrder(0), SpawnedOrder(0));
    EXPECT_EQ(DeliveredTip(0), expectedTip);
    EXPECT_EQ(DeliveredTip(0), 6);
    EXPECT_EQ(orderDelivered.Count(), 1u);
    EXPECT_TRUE(SpawnedOrder(0)->IsDelivered());
    EXPECT_FALSE(SpawnedOrder(1)->IsDelivered());
}

TEST_F(OrderManagerTest, TipsFallAtExactlyThreeQuartersHalfAndAQuarterOfTheTimeLeft) {
    Order* order = scene().CreateObject("Order")->AddComponent<Order>();
    // Set up without a manager, so no spawn, expiry handling or pooling touches the countdown
    // while frames are counted.
    order->Setup(std::make_unique<OrderData>(), 0.0f);  // 120 s; one frame already subtracted
    struct Checkpoint {
        int framesElapsed;  // frames subtracted from the 120 s, each 1/64 s
        float remaining;
        int tip;
    };
    // Each pair of rows stands on both sides of a limit: 1919 frames leave 90.015625 s and still
    // earn 6, while 1920 frames use 30 s and leave exactly 90, which already earns 4. A tip
    // therefore needs more than the limit, not just as much.
    const Checkpoint checkpoints[] = {
        {1, 120.0f - 1.0f / 64.0f, 6},
        {1919, 90.015625f, 6},
        {1920, 90.0f, 4},
        {3839, 60.015625f, 4},
        {3840, 60.0f, 2},
        {5759, 30.015625f, 2},
        {5760, 30.0f, 0},
    };
    int elapsed = 1;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.framesElapsed);
        // The count carries on from one checkpoint to the next, so a single order runs down
        // through all of them. It starts at 1 for the frame that set-up has already taken off.
        for (; elapsed < c.framesElapsed; ++elapsed) Step(kFrame);
        ASSERT_FLOAT_EQ(order->RemainingTime(), c.remaining);
        EXPECT_EQ(OrderManager::CalculateTip(*order), c.tip);
    }
}

TEST_F(OrderManagerTest, ALevelWithoutRecipesWarnsOnceAndSpawnsNothing) {
    manager->Init(nullptr);
    // Attempts fall at 0, 15 and 30 s, yet the warning comes once. The second Init below makes
    // four attempts, up to 45 s, and again warns once.
    RunSeconds(31.0);
    EXPECT_EQ(log.Count("[OrderManager] No level is set; no order can be spawned"), 1);

    level->orders.clear();
    manager->Init(level);
    RunSeconds(46.0);
    EXPECT_EQ(
        log.Count("[OrderManager] Level 'Test Kitchen' has no recipes; no order can be spawned"),
        1);
    EXPECT_EQ(spawned.Count(), 0u);
    EXPECT_EQ(manager->gameObject()->ChildCount(), 0u);  // no object was taken for nothing
}

TEST_F(OrderManagerTest, WithoutATemplateEveryAttemptWarnsNamingTheManager) {
    manager->orderPrefab = nullptr;
    manager->Init(level);
    RunSeconds(31.0);
    // Unlike an unset level, a missing template is reported at each attempt: at 0, 15 and 30 s, so
    // three times.
    EXPECT_EQ(log.Count("[OrderManager] Couldn't pick an Order from pool"), 3);
    EXPECT_EQ(log.Entries().back().contextName, "OrderManager");
    EXPECT_EQ(spawned.Count(), 0u);
}

TEST_F(OrderManagerTest, StopAndClearEndsTheGeneratorAndForgetsOrdersThatKeepCounting) {
    manager->Init(level);
    RunSeconds(20.0);
    ASSERT_EQ(spawned.Count(), 2u);
    manager->StopAndClear();
    EXPECT_EQ(log.Count("[OrderManager] StopAndClear"), 1);
    const float before = SpawnedOrder(0)->RemainingTime();
    // Spans what would have been the attempts at 30, 45 and 60 s. No order comes, but those
    // already out go on counting down by the full 40 s.
    RunSeconds(40.0);
    EXPECT_EQ(spawned.Count(), 2u);
    EXPECT_FLOAT_EQ(SpawnedOrder(0)->RemainingTime(), before - 40.0f);
    // The plate fits both orders still counting, but the manager no longer knows them and finds no
    // match.
    Deliver({IT::Onion, IT::Tomato, IT::Mushroom});
    EXPECT_EQ(delivered.Count(), 0u);
}

TEST_F(OrderManagerTest, EachOrderOwnsItsRecipeCopyOverTheSharedIngredientRecords) {
    manager->Init(level);
    RunSeconds(16.0);
    ASSERT_EQ(spawned.Count(), 2u);
    OrderData* copy = SpawnedOrder(0)->OrderData();
    ASSERT_NE(copy, SpawnedOrder(1)->OrderData());
    // Adding to one order's list must reach neither the level's recipe nor the second order, while
    // the entries of the lists still point to the same ingredient records.
    copy->ingredients.emplace_back(Kind(IT::Bun));
    EXPECT_EQ(soup->ingredients.size(), 3u);
    EXPECT_EQ(SpawnedOrder(1)->Ingredients().size(), 3u);
    EXPECT_EQ(SpawnedOrder(1)->Ingredients()[0].Get(), soup->ingredients[0].Get());
}

TEST_F(OrderManagerTest, NoPlateOrAnIngredientWithoutDataMatchesNothing) {
    manager->Init(level);
    // A missing plate is ignored without a message; the one warning counted below comes from the
    // ingredient whose data is cleared.
    manager->CheckIngredientsMatchOrder(nullptr);
    std::vector<Ingredient*> plate = Plate({IT::Onion, IT::Tomato, IT::Mushroom});
    plate[1]->data = nullptr;
    manager->CheckIngredientsMatchOrder(&plate);
    EXPECT_EQ(delivered.Count(), 0u);
    EXPECT_EQ(log.Count("[OrderManager] A plate ingredient has no ingredient data; the plate "
                        "matches no order"),
              1);
}

// Kinds are compared as a set: same count, and every plate kind occurs in the recipe.
struct MatchCase {
    std::vector<IngredientType> plate;
    std::vector<IngredientType> recipe;
    bool matches;
};

// Prints the kinds as numbers, so a failing row can be told apart in the test output.
void PrintTo(const MatchCase& c, std::ostream* os) {
    auto kinds = [os](const std::vector<IngredientType>& list) {
        for (IngredientType k : list) *os << static_cast<int>(k);
    };
    *os << "plate ";
    kinds(c.plate);
    *os << " recipe ";
    kinds(c.recipe);
    *os << (c.matches ? " matches" : " does not match");
}

class MatchTableTest : public testsupport::OrdersFixture,
                       public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTableTest, PlateAgainstRecipe) {
    const MatchCase& c = GetParam();
    OrderData* recipe = Make<OrderData>();
    for (IngredientType k : c.recipe) recipe->ingredients.emplace_back(Kind(k));
    level->orders = {recipe};
    // Listening before Init and the plate, so a match made inside the call is counted.
    EventProbe<Order*, int> delivered{OrderManager::OnOrderDelivered, world};
    manager->Init(level);

    std::vector<Ingredient*> plate;
    // Each ingredient is made as a plate of one and taken from it, because the kinds come from the
    // table at run time.
    for (IngredientType k : c.plate) plate.push_back(Plate({k})[0]);
    manager->CheckIngredientsMatchOrder(&plate);
    EXPECT_EQ(delivered.Count(), c.matches ? 1u : 0u);
}

// Three tomatoes match onion, tomato and mushroom: the counts are equal and tomato is in the
// recipe, and nothing asks for the onion to be on the plate. Two tomatoes against three, or four
// ingredients against three, fail on the count alone, even though each kind is known to the
// recipe.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchTableTest,
    ::testing::Values(
        MatchCase{
            {IT::Tomato, IT::Tomato, IT::Tomato}, {IT::Onion, IT::Tomato, IT::Mushroom}, true},
        MatchCase{{IT::Onion, IT::Tomato, IT::Tomato}, {IT::Tomato, IT::Onion, IT::Onion}, true},
        MatchCase{
            {IT::Mushroom, IT::Onion, IT::Tomato}, {IT::Onion, IT::Tomato, IT::Mushroom}, true},
        MatchCase{{IT::Onion, IT::Onion, IT::Onion}, {IT::Tomato, IT::Tomato, IT::Tomato}, false},
        MatchCase{{IT::Tomato, IT::Tomato}, {IT::Tomato, IT::Tomato, IT::Tomato}, false},
        MatchCase{{IT::Onion, IT::Tomato, IT::Mushroom, IT::Mushroom},
                  {IT::Onion, IT::Tomato, IT::Mushroom},
                  false},
        MatchCase{{IT::Meat}, {IT::Bun}, false}));

}  // namespace
