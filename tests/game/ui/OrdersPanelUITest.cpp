#include <gtest/gtest.h>

#include <vector>

#include "tests/support/OrderCardFixture.h"

namespace {

using testsupport::Order;
using testsupport::OrderUI;

constexpr float kTolerance = 1e-3f;

class OrdersPanelUITest : public testsupport::OrderCardFixture {
  protected:
    // Spawns orders one after another, each arrival finished before the next.
    std::vector<Order*> Row(int count) {
        std::vector<Order*> orders;
        for (int i = 0; i < count; ++i) {
            orders.push_back(Spawn());
            RunSeconds(4.0);
        }
        return orders;
    }
    // Long enough for a delivered card to flash, fly up and let go.
    void LetDeliveredCardsGo() { RunSeconds(2.0); }
};

TEST_F(OrdersPanelUITest, TheFirstCardSlidesFromBeyondTheRightEdgeToZero) {
    Order* order = Spawn();
    ASSERT_EQ(Cards().size(), 1u);
    OrderUI* card = Cards()[0];
    EXPECT_EQ(card->Order(), order);
    EXPECT_FLOAT_EQ(AnchoredX(*card), kScreenWidth + 300.0f);
    EXPECT_FLOAT_EQ(card->CurrentAnchorX(), 0.0f);
    EXPECT_FLOAT_EQ(card->SizeDeltaX(), OrderUI::UIWidth);
    RunSeconds(0.5);
    EXPECT_GT(AnchoredX(*card), 0.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(AnchoredX(*card), 0.0f, kTolerance);
}

TEST_F(OrdersPanelUITest, CardsSitSideBySideAndTheRowClosesTheGapOfADeliveredOne) {
    std::vector<Order*> orders = Row(3);
    std::vector<OrderUI*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FLOAT_EQ(AnchoredX(*cards[0]), 0.0f);
    EXPECT_FLOAT_EQ(AnchoredX(*cards[1]), 190.0f);
    EXPECT_FLOAT_EQ(AnchoredX(*cards[2]), 380.0f);

    Deliver(*orders[1]);
    EXPECT_FLOAT_EQ(cards[0]->CurrentAnchorX(), 0.0f);
    EXPECT_FLOAT_EQ(cards[2]->CurrentAnchorX(), 190.0f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(AnchoredX(*cards[0]), 0.0f);  // tweened to where it is: no motion
    EXPECT_GT(AnchoredX(*cards[2]), 190.0f);
    RunSeconds(0.25);
    EXPECT_NEAR(AnchoredX(*cards[2]), 190.0f, kTolerance);

    LetDeliveredCardsGo();
    Order* next = Spawn();
    EXPECT_EQ(Cards().size(), 3u);  // the delivered card came back from the pool
    EXPECT_EQ(cards[1]->Order(), next);
    EXPECT_FLOAT_EQ(cards[1]->CurrentAnchorX(), 380.0f);
}

TEST_F(OrdersPanelUITest, ASpawnWhileTheRowStillSlidesTakesItsPlaceFromTheTargets) {
    std::vector<Order*> orders = Row(3);
    std::vector<OrderUI*> cards = Cards();
    Deliver(*orders[0]);
    RunSeconds(0.125);  // the two cards left are half way to 0 and 190
    ASSERT_GT(AnchoredX(*cards[2]), 190.0f + 10.0f);
    Order* next = Spawn();
    EXPECT_FLOAT_EQ(CardOf(next)->CurrentAnchorX(), 380.0f);
}

TEST_F(OrdersPanelUITest, ASpawnRightAfterADeliveryNeverGetsTheCardStillFlyingAway) {
    std::vector<Order*> orders = Row(2);
    OrderUI* delivered = CardOf(orders[0]);
    Deliver(*orders[0]);
    Step(testsupport::kFrame);
    Order* next = Spawn();
    OrderUI* nextCard = CardOf(next);
    ASSERT_NE(nextCard, nullptr);
    EXPECT_NE(nextCard, delivered);
    EXPECT_EQ(Cards().size(), 3u);  // cloned, since the only pooled card was busy
    EXPECT_FLOAT_EQ(nextCard->CurrentAnchorX(), 190.0f);

    // The old sequence ends: its face is out of view, the new card is untouched and live.
    LetDeliveredCardsGo();
    EXPECT_FLOAT_EQ(Face(*delivered).LocalPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(Face(*nextCard).LocalPosition().y, 0.0f);
    next->OnUpdatedCountdown.Raise(30.0f);
    EXPECT_FLOAT_EQ(nextCard->slider->Value(), 0.25f);

    // Once its sequence has ended the pooled card serves the next order.
    Order* third = Spawn();
    EXPECT_EQ(CardOf(third), delivered);
    EXPECT_EQ(Cards().size(), 3u);
    EXPECT_FLOAT_EQ(delivered->CurrentAnchorX(), 380.0f);
    EXPECT_FLOAT_EQ(Face(*delivered).LocalPosition().y, 0.0f);  // back from the fly-up
}

TEST_F(OrdersPanelUITest, PooledCardsServeLaterOrdersInTheOrderTheyEnteredThePool) {
    std::vector<Order*> orders = Row(3);
    OrderUI* first = CardOf(orders[0]);
    OrderUI* second = CardOf(orders[1]);
    Deliver(*orders[0]);
    Deliver(*orders[1]);
    EXPECT_FLOAT_EQ(CardOf(orders[2])->CurrentAnchorX(), 0.0f);
    LetDeliveredCardsGo();
    Order* fourth = Spawn();
    Order* fifth = Spawn();
    EXPECT_EQ(CardOf(fourth), first);
    EXPECT_EQ(CardOf(fifth), second);
    EXPECT_FLOAT_EQ(first->CurrentAnchorX(), 190.0f);
    EXPECT_FLOAT_EQ(second->CurrentAnchorX(), 380.0f);
    EXPECT_EQ(Cards().size(), 3u);
}

TEST_F(OrdersPanelUITest, AnExpiredOrderKeepsItsCardAndItsPlace) {
    std::vector<Order*> orders = Row(2);
    OrderUI* card = CardOf(orders[0]);
    orders[0]->OnExpired.Raise(orders[0]);
    panel->RegroupPanelsLeft();
    EXPECT_EQ(CardOf(orders[0]), card);
    EXPECT_FLOAT_EQ(card->CurrentAnchorX(), 0.0f);
    EXPECT_FLOAT_EQ(CardOf(orders[1])->CurrentAnchorX(), 190.0f);
}

TEST_F(OrdersPanelUITest, WithoutACardTemplateOrdersGetNoCardAndOneWarning) {
    panel->orderUIPrefab = nullptr;
    Spawn();
    Spawn();
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(log.Count("[OrdersPanelUI] orderUIPrefab is not set; orders get no card"), 1);
}

}  // namespace
