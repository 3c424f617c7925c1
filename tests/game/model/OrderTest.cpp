#include <gtest/gtest.h>

#include <memory>

#include "tests/support/EventProbe.h"
#include "tests/support/KitchenFixture.h"

namespace {

using testsupport::EventProbe;
using testsupport::Order;
using testsupport::OrderData;

// Quarter-second frames keep every countdown value exact.
constexpr double kQuarter = 0.25;

class OrderTest : public testsupport::KitchenFixture {
  protected:
    OrderTest() { Step(kQuarter); }  // every later step, and a set-up between frames, takes 0.25 s

    std::unique_ptr<OrderData> SoupCopy() {
        auto copy = std::make_unique<OrderData>();
        copy->ingredients = soup->ingredients;
        return copy;
    }

    Order* order = scene().CreateObject("Order")->AddComponent<Order>();
    EventProbe<float> updates{order->OnUpdatedCountdown, world};
    EventProbe<Order*> alerts{order->OnAlertTime, world};
    EventProbe<Order*> expiries{order->OnExpired, world};
    EventProbe<Order*> deliveries{order->OnDelivered, world};
};

TEST_F(OrderTest, EveryReuseAddsSixtySecondsAndTheExtraTimeToThePreviousTotal) {
    order->Setup(SoupCopy(), 0.0f);
    EXPECT_FLOAT_EQ(order->InitialRemainingTime(), 120.0f);
    EXPECT_FLOAT_EQ(order->ArrivalTime(), 0.25f);
    EXPECT_FALSE(order->IsDelivered());
    order->SetOrderDelivered();
    RunFor(2.0, 4);

    order->Setup(SoupCopy(), 20.0f);
    EXPECT_FLOAT_EQ(order->InitialRemainingTime(), 200.0f);
    EXPECT_FLOAT_EQ(order->ArrivalTime(), 2.25f);
    EXPECT_FALSE(order->IsDelivered());
    // The first countdown step runs inside the set-up.
    EXPECT_FLOAT_EQ(order->RemainingTime(), 199.75f);
}

TEST_F(OrderTest, AlertAndExpiryComeOneStepAfterTheCrossingThenItRestartsFromSixty) {
    order->Setup(SoupCopy(), -100.0f);  // 20 s in all
    ASSERT_FLOAT_EQ(order->InitialRemainingTime(), 20.0f);
    // 40 steps bring the time left to exactly 10: still no alert, as 10 is tested next step.
    RunFor(39 * kQuarter, 4);
    ASSERT_EQ(updates.Count(), 40u);
    EXPECT_FLOAT_EQ(std::get<0>(updates.Last().args), 10.0f);
    EXPECT_EQ(alerts.Count(), 0u);

    Step(kQuarter);  // the alert step subtracts as well
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(std::get<0>(alerts.Last().args), order);
    EXPECT_FLOAT_EQ(std::get<0>(updates.Last().args), 9.75f);

    RunFor(39 * kQuarter, 4);  // down to exactly 0: the expiry waits for the next test
    EXPECT_FLOAT_EQ(order->RemainingTime(), 0.0f);
    EXPECT_EQ(expiries.Count(), 0u);

    Step(kQuarter);
    ASSERT_EQ(expiries.Count(), 1u);
    EXPECT_EQ(alerts.Count(), 1u);
    // The restarted countdown took its first step in the same frame.
    EXPECT_FLOAT_EQ(order->RemainingTime(), 60.0f - 0.25f);
    EXPECT_FLOAT_EQ(order->InitialRemainingTime(), 20.0f);
    EXPECT_FLOAT_EQ(order->ArrivalTime(), static_cast<float>(world.Time().time));

    RunFor(51.0, 4);  // the new run reaches its own alert
    EXPECT_EQ(alerts.Count(), 2u);
    EXPECT_EQ(expiries.Count(), 1u);
}

TEST_F(OrderTest, TimeAlreadyAtTheAlertLimitRaisesTheAlertInTheFirstStep) {
    order->Setup(SoupCopy(), -115.0f);  // 5 s
    EXPECT_EQ(alerts.Count(), 1u);
    EXPECT_FLOAT_EQ(order->RemainingTime(), 4.75f);
}

TEST_F(OrderTest, ADeliveredOrderStopsCountingAndASecondSetUpRunsOneCountdown) {
    order->Setup(SoupCopy(), 0.0f);
    RunFor(1.0, 4);
    order->SetOrderDelivered();
    EXPECT_TRUE(order->IsDelivered());
    EXPECT_EQ(deliveries.Count(), 1u);
    const float atDelivery = order->RemainingTime();
    const std::size_t updatesAtDelivery = updates.Count();
    RunFor(5.0, 4);
    EXPECT_EQ(updates.Count(), updatesAtDelivery);
    EXPECT_FLOAT_EQ(order->RemainingTime(), atDelivery);

    order->Setup(SoupCopy(), 0.0f);
    const std::size_t afterSetup = updates.Count();
    RunFor(2.5, 4);
    EXPECT_EQ(updates.Count(), afterSetup + 10u);  // one step per frame, not two
}

TEST_F(OrderTest, AtTimeScaleZeroTheCountdownHoldsItsValue) {
    order->Setup(SoupCopy(), -105.0f);  // 15 s
    world.SetTimeScale(0.0f);
    RunFor(30.0, 4);
    EXPECT_FLOAT_EQ(order->RemainingTime(), 14.75f);
    EXPECT_FLOAT_EQ(std::get<0>(updates.Last().args), 14.75f);
    EXPECT_EQ(alerts.Count(), 0u);
    EXPECT_EQ(expiries.Count(), 0u);
    world.SetTimeScale(1.0f);
}

}  // namespace
