/*
 * Drives a single order card through its arrival, time bar, alert, expiry, delivery and reuse, and
 * compares its position, rotation, scale, colour and sounds with a timeline. Orders are spawned
 * through the fixture, and their events are raised by hand where a test needs an exact moment.
 * Elapsed measures from its own call, so tests add up its results to get the time since an event.
 * Most steps are checked in real time, because the arrival has to run even while the game is
 * frozen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/OrderCardFixture.h"

namespace {

using testsupport::kFrame;
using testsupport::Order;
using testsupport::OrderUI;
using IT = testsupport::IngredientType;

constexpr float kTolerance = 1e-3f;

// Holds only for a rotation about z alone, where z and w are the sine and cosine of half the
// angle: for 10 degrees they are about 0.087 and 0.996, and atan2 gives 5 degrees, doubled to 10.
float ZDegrees(engine::Quat q) { return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265f; }

class OrderUITest : public testsupport::OrderCardFixture {
  protected:
    OrderUITest() {
        // Each ingredient gets a sprite of its own, so a picture in the wrong slot shows up in the
        // comparisons.
        for (IT kind : {IT::Onion, IT::Tomato, IT::Mushroom})
            Kind(kind)->sprite = Make<engine::Sprite>();
    }

    // One order whose card has finished its arrival.
    OrderUI* ArrivedCard(Order*& order) {
        order = Spawn();
        // The strip is down about 3.8 s after the spawn, so 4 s cover the whole arrival.
        RunSeconds(4.0);
        return CardOf(order);
    }
    engine::Color CardColor(const OrderUI& card) const { return MaterialOf(card)->MainColor(); }
    float FaceX(const OrderUI& card) const { return card.basePanel->AnchoredX(); }

    // Steps frames until `done` holds; the real seconds that took, or -1 after `within`.
    double Elapsed(const std::function<bool()>& done, double within) {
        const double start = world.Time().realTime;
        // The condition is tested after each step, so one that holds from the start gives one
        // frame, not zero. The -1 on a timeout lies far from the times the tests expect and makes
        // their comparison fail.
        for (int i = 0; i < static_cast<int>(within / kFrame); ++i) {
            Step(kFrame);
            if (done()) return world.Time().realTime - start;
        }
        return -1.0;
    }
    bool Played(const engine::AudioClip& clip) {
        // A clip counts as played if it is anywhere in the request list, so waiting for a sound
        // only works when that clip has not been requested before.
        for (const auto& request : world.Audio().Requests())
            if (request.clip == &clip) return true;
        return false;
    }
    // Real-time waits resume at the first frame at or after their time: up to a frame late each.
    static constexpr double kFlashSlack = 4 * kFrame;
};

TEST_F(OrderUITest, SetupParksTheCardTiltedOffScreenAndShowsTheRecipe) {
    Order* order = Spawn();
    OrderUI* card = CardOf(order);
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(AnchoredX(*card), kScreenWidth + 300.0f);
    EXPECT_FLOAT_EQ(card->SizeDeltaX(), 190.0f);
    EXPECT_FLOAT_EQ(card->GetComponent<engine::RectTransform>()->SizeDeltaY(), 240.0f);
    // The tilt is checked as a range, up to 45 degrees to either side, and not as one value.
    const float tilt = ZDegrees(Face(*card).LocalRotation());
    EXPECT_GE(tilt, -45.0f - kTolerance);
    EXPECT_LE(tilt, 45.0f + kTolerance);
    EXPECT_EQ(card->orderImage->GetSprite(), soup->sprite.Get());
    const IT kinds[] = {IT::Onion, IT::Tomato, IT::Mushroom};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(card->ingredientImages[i]->GetSprite(), Kind(kinds[i])->sprite.Get());
}

TEST_F(OrderUITest, TheArrivalSlidesStraightensSquashesThenDropsTheStrip) {
    world.SetTimeScale(0.0f);  // all of it runs on real time
    Order* order = Spawn();
    OrderUI* card = CardOf(order);
    // Read before the first frame, as the reference for the two checks that the strip has not
    // moved yet.
    const float stripRestY = card->bottomPanel->AnchoredY();
    EXPECT_DOUBLE_EQ(Elapsed([this] { return Played(pop); }, 2.0), 1.0);
    EXPECT_FLOAT_EQ(AnchoredX(*card), 0.0f);
    RunSeconds(1.0);  // 2 s
    EXPECT_NEAR(ZDegrees(Face(*card).LocalRotation()), 0.0f, kTolerance);
    // The squash takes 0.25 s: x is down to 0.8 after 8 frames and back at 1 after 16, while y
    // keeps its size.
    RunSeconds(0.125);
    EXPECT_NEAR(Face(*card).LocalScale().x, 0.8f, kTolerance);
    EXPECT_NEAR(Face(*card).LocalScale().y, 1.0f, kTolerance);
    RunSeconds(0.125);
    EXPECT_NEAR(Face(*card).LocalScale().x, 1.0f, kTolerance);
    EXPECT_FLOAT_EQ(card->bottomPanel->AnchoredY(), stripRestY);  // the pause before the drop
    EXPECT_DOUBLE_EQ(Elapsed([this] { return Played(notification); }, 2.0), 1.25);  // at 3.5 s
    EXPECT_FLOAT_EQ(card->bottomPanel->AnchoredY(), stripRestY);
    // These 20 frames end at 3.8125 s, by when the drop that began with the sound at 3.5 s is
    // complete.
    RunSeconds(0.3125);
    EXPECT_FLOAT_EQ(card->bottomPanel->AnchoredY(), -75.0f);
}

struct Bar {
    float remainingTime;
    float value;
};

class OrderBarTest : public OrderUITest, public ::testing::WithParamInterface<Bar> {};

TEST_P(OrderBarTest, TheBarShowsTheShareOfTheFullTimeInTheGradientsColour) {
    Order* order = nullptr;
    OrderUI* card = ArrivedCard(order);  // 120 s in all
    // No frame is stepped between this and the checks, so the order's own countdown cannot
    // overwrite the value. Of 120 s, 30 left give 0.25; the slightly negative time must give 0,
    // not a negative share.
    order->OnUpdatedCountdown.Raise(GetParam().remainingTime);
    EXPECT_FLOAT_EQ(card->slider->Value(), GetParam().value);
    EXPECT_EQ(card->slider->FillImage()->GetColor(),
              card->sliderGradient.Evaluate(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Shares, OrderBarTest,
                         ::testing::Values(Bar{30.0f, 0.25f}, Bar{60.0f, 0.5f}, Bar{0.0f, 0.0f},
                                           Bar{-0.01f, 0.0f}, Bar{120.0f, 1.0f}));

TEST_F(OrderUITest, TheAlertShakesTheFaceUntilAnExpiryThenItSwingsAndFlashesRedWithTheBuzzer) {
    Order* order = nullptr;
    OrderUI* card = ArrivedCard(order);
    // Left to -7, right to 7 and back to 0 in 0.6 s, again and again.
    struct Swing {
        // Both start at the centre, so a face that stays still gives 0 and 0.
        float least = 0.0f, most = 0.0f;
    };
    auto watch = [this, card](double seconds) {
        Swing s;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Step(kFrame);
            s.least = std::min(s.least, FaceX(*card));
            s.most = std::max(s.most, FaceX(*card));
        }
        return s;
    };
    order->OnAlertTime.Raise(order);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // At 40 frames the window is a little longer than one cycle of 0.6 s, so it meets both
        // ends of the swing wherever in the cycle it begins. An end can fall between two frames,
        // hence the tolerance of 0.02.
        const Swing s = watch(0.625);
        EXPECT_NEAR(s.least, -7.0f, 0.02f);
        EXPECT_NEAR(s.most, 7.0f, 0.02f);
    }

    order->OnExpired.Raise(order);
    // A step of 0.2 s is 12.8 frames, so the colour is complete on the 13th frame, at 0.203 s.
    // Four such steps in a row, red and white twice, can add up to 0.8125 s.
    const double red = Elapsed([&] { return CardColor(*card) == engine::Color::Red(); }, 1.0);
    EXPECT_NEAR(red, 0.2, kFrame);
    EXPECT_NEAR(ZDegrees(Face(*card).LocalRotation()), 10.0f, 0.05f);
    const double white = Elapsed([&] { return CardColor(*card) == engine::Color::White(); }, 1.0);
    EXPECT_NEAR(red + white, 0.4, 2 * kFrame);
    // The second blink passes during this wait; the buzzer comes only at its end.
    const double buzz = Elapsed([this] { return Played(buzzer); }, 1.0);
    EXPECT_NEAR(red + white + buzz, 0.8, kFlashSlack);
    EXPECT_EQ(CardColor(*card), engine::Color::White());  // blinked twice, then white

    // The shake ended with its running cycle and re-centred the face; the swing is over too.
    const Swing after = watch(2.0);
    EXPECT_NEAR(after.least, 0.0f, kTolerance);
    EXPECT_NEAR(after.most, 0.0f, kTolerance);
    EXPECT_NEAR(ZDegrees(Face(*card).LocalRotation()), 0.0f, kTolerance);

    // The card keeps its order and place, and the bar follows the restarted countdown.
    EXPECT_EQ(card->Order(), order);
    EXPECT_FLOAT_EQ(card->CurrentAnchorX(), 0.0f);
    order->OnUpdatedCountdown.Raise(60.0f);
    EXPECT_FLOAT_EQ(card->slider->Value(), 0.5f);
}

TEST_F(OrderUITest, AFlashTintsEveryImageOfItsOwnCardOnly) {
    Order* first = nullptr;
    OrderUI* card = ArrivedCard(first);
    Order* second = Spawn();
    OrderUI* other = CardOf(second);
    // The tint is a property of the material. All images of a card share one material, so a single
    // colour change reaches them all, and two cards must not share theirs.
    ASSERT_NE(MaterialOf(*card), MaterialOf(*other));
    std::vector<engine::Image*> images;
    card->GetComponentsInChildren<engine::Image>(images);
    ASSERT_GE(images.size(), 6u);
    for (engine::Image* image : images) EXPECT_EQ(image->GetMaterial(), MaterialOf(*card));

    first->OnExpired.Raise(first);
    RunSeconds(0.2);
    EXPECT_EQ(CardColor(*card), engine::Color::Red());
    EXPECT_EQ(CardColor(*other), engine::Color::White());
}

TEST_F(OrderUITest, ADeliveryFlashesGreenThenTheFacePopsFliesUpAndTheCardLetsGo) {
    Order* order = nullptr;
    OrderUI* card = ArrivedCard(order);
    // The strip has to be down first, or its return to -20 below would prove nothing.
    ASSERT_FLOAT_EQ(card->bottomPanel->AnchoredY(), -75.0f);
    // Starts a shake that is still in mid-cycle at the delivery, so the centred face at the end
    // shows that the delivery stops it.
    order->OnAlertTime.Raise(order);
    RunSeconds(0.25);
    Deliver(*order);
    EXPECT_TRUE(card->IsDeliveredSequenceRunning());
    const double green = Elapsed([&] { return CardColor(*card) == engine::Color::Green(); }, 1.0);
    EXPECT_NEAR(green, 0.2, kFrame);

    // About 0.8 s after the delivery the card lets go of its order and tucks the strip back.
    const double letGo = green + Elapsed([&] { return order->OnDelivered.Empty(); }, 1.0);
    EXPECT_NEAR(letGo, 0.8, kFlashSlack);
    EXPECT_TRUE(order->OnUpdatedCountdown.Empty());
    EXPECT_TRUE(order->OnAlertTime.Empty());
    EXPECT_TRUE(order->OnExpired.Empty());
    EXPECT_EQ(card->bottomPanel->AnchoredPosition(), (engine::Vec2{0.0f, -20.0f}));
    EXPECT_TRUE(card->IsDeliveredSequenceRunning());

    // The face pops to 1.1 in 0.3 s, then flies up to 400 in 0.5 s.
    const double rising = Elapsed([&] { return Face(*card).LocalPosition().y > 0.0f; }, 1.0);
    EXPECT_NEAR(rising, 0.3, kFrame);
    EXPECT_FLOAT_EQ(Face(*card).LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(Face(*card).LocalScale().y, 1.1f);
    // Counted from the first rising frame. The whole sequence takes about 0.8 + 0.3 + 0.5 = 1.6 s.
    const double flown = Elapsed([&] { return !card->IsDeliveredSequenceRunning(); }, 1.0);
    EXPECT_NEAR(flown, 0.5, kFrame);
    EXPECT_FLOAT_EQ(Face(*card).LocalPosition().y, 400.0f);
    EXPECT_NEAR(FaceX(*card), 0.0f, kTolerance);    // the shake ended and re-centred the face
    EXPECT_FLOAT_EQ(card->CurrentAnchorX(), 0.0f);  // the card's own X stays
}

TEST_F(OrderUITest, AReusedCardIsRestoredBySetupAndTheArrival) {
    Order* order = nullptr;
    OrderUI* card = ArrivedCard(order);
    Deliver(*order);
    // Longer than the sequence of about 1.6 s, so the card is free again when the next order needs
    // one.
    RunSeconds(2.0);
    ASSERT_NEAR(Face(*card).LocalPosition().y, 400.0f, kTolerance);

    Order* next = Respawn(*order, 20.0f);
    ASSERT_EQ(CardOf(next), card);
    EXPECT_FLOAT_EQ(AnchoredX(*card), kScreenWidth + 300.0f);
    // Position and strip are back as soon as the order is spawned, before a frame has run. The
    // scale of 1.1 left by the pop is checked only after the arrival's squash, which ends at 2.25
    // s.
    EXPECT_EQ(Face(*card).LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(card->bottomPanel->AnchoredPosition(), (engine::Vec2{0.0f, -20.0f}));
    RunSeconds(2.25);
    EXPECT_NEAR(Face(*card).LocalScale().x, 1.0f, kTolerance);
    EXPECT_NEAR(Face(*card).LocalScale().y, 1.0f, kTolerance);
    EXPECT_NEAR(ZDegrees(Face(*card).LocalRotation()), 0.0f, kTolerance);
    // The reused order counts 120 + 60 + 20 s; the bar's denominator follows it.
    next->OnUpdatedCountdown.Raise(100.0f);
    EXPECT_FLOAT_EQ(card->slider->Value(), 0.5f);
}

TEST_F(OrderUITest, ARecipeLongerThanTheCardShowsWhatFitsAndSaysSo) {
    // Added before the spawn, since the card takes its pictures from the recipe when it is set up.
    // The fourth ingredient must neither replace the third picture nor go beyond the array.
    soup->ingredients.emplace_back(Kind(IT::Meat));
    Order* order = Spawn();
    OrderUI* card = CardOf(order);
    EXPECT_EQ(card->ingredientImages[2]->GetSprite(), Kind(IT::Mushroom)->sprite.Get());
    EXPECT_EQ(log.Count("[OrderUI] The card has 3 ingredient images; the recipe has 4"), 1);
}

}  // namespace
