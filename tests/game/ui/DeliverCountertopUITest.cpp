/*
 * Drives the delivery feedback label through two static events, a missing plate and a delivered
 * order, and checks its text, colours, position and alpha. Text, colours and the starting pose are
 * applied inside the raise, so those checks need no frame in between; the rise and the fade need
 * the world to run. The fixture starts from an invisible, empty label placed off the origin, which
 * lets a test tell a label that was reset from one that was never touched.
 */
#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/managers/OrderManager.h"
#include "game/ui/DeliverCountertopUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Appliances::DeliverCountertop;
using Stovenic::Managers::OrderManager;
using Stovenic::UI::DeliverCountertopUI;

// Used for values at the end of a tween, which are reached by adding up frames; values set at the
// raise are compared without it.
constexpr float kTolerance = 1e-3f;

class DeliverCountertopUITest : public testsupport::WorldFixture {
  protected:
    DeliverCountertopUITest() {
        engine::GameObject* feedback = scene().CreateObject("DeliveryFeedback");
        group = feedback->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.0f;
        label =
            scene().CreateObject("Text", feedback->transform())->AddComponent<engine::TextLabel>();
        label->text = "";
        // Any place but the origin will do: a message moves the label to (0, 0, 0), and the case
        // without a tip expects (5, 60, 0) to survive.
        label->transform()->SetLocalPosition({5.0f, 60.0f, 0.0f});
        ui = feedback->AddComponent<DeliverCountertopUI>();
        ui->positiveColorBase = {0.2f, 0.8f, 0.2f, 1.0f};
        ui->positiveColorOutline = {0.0f, 0.3f, 0.0f, 1.0f};
        ui->negativeColorBase = {0.9f, 0.2f, 0.2f, 1.0f};
        ui->negativeColorOutline = {0.3f, 0.0f, 0.0f, 1.0f};
    }

    engine::Transform& Text() const { return *label->transform(); }

    engine::CanvasGroup* group = nullptr;
    engine::TextLabel* label = nullptr;
    DeliverCountertopUI* ui = nullptr;
};

TEST_F(DeliverCountertopUITest, ABareIngredientShowsNeedsPlateInTheNegativeColours) {
    DeliverCountertop::OnPlateMissing.Raise();
    EXPECT_EQ(label->Text(), "NEEDS PLATE!");
    EXPECT_EQ(label->FillColor(), ui->negativeColorBase);
    // The label gives its outline as a Color32, so the authored colour goes through the same
    // conversion before the two are compared.
    EXPECT_EQ(label->OutlineColor(), engine::Color32::FromColor(ui->negativeColorOutline));
    EXPECT_EQ(Text().LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

struct Tip {
    int tip;
    const char* shown;  // nullptr: nothing is shown
};

class TipTextTest : public DeliverCountertopUITest, public ::testing::WithParamInterface<Tip> {};

TEST_P(TipTextTest, ATipShowsInThePositiveColoursAndNoTipShowsNothing) {
    // The message depends on the tip alone, so no order is passed.
    OrderManager::OnOrderDelivered.Raise(nullptr, GetParam().tip);
    if (!GetParam().shown) {
        EXPECT_EQ(label->Text(), "");
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
        EXPECT_EQ(Text().LocalPosition(), (engine::Vec3{5.0f, 60.0f, 0.0f}));
        return;
    }
    EXPECT_EQ(label->Text(), GetParam().shown);
    EXPECT_EQ(label->FillColor(), ui->positiveColorBase);
    EXPECT_EQ(label->OutlineColor(), engine::Color32::FromColor(ui->positiveColorOutline));
}

INSTANTIATE_TEST_SUITE_P(Tips, TipTextTest,
                         ::testing::Values(Tip{6, "+6 TIP!"}, Tip{4, "+4 TIP!"}, Tip{2, "+2 TIP!"},
                                           Tip{0, nullptr}));

TEST_F(DeliverCountertopUITest, AMessageRisesToOneHundredAndFadesOutOverTwoSecondsAtOnce) {
    world.SetTimeScale(0.0f);  // the game-over freeze does not hold it
    OrderManager::OnOrderDelivered.Raise(nullptr, 6);
    RunFor(0.5);
    EXPECT_GT(Text().LocalPosition().y, 0.0f);  // no pop first: both start with the message
    EXPECT_LT(group->Alpha(), 1.0f);
    RunFor(1.5);
    EXPECT_NEAR(Text().LocalPosition().y, 100.0f, kTolerance);
    EXPECT_NEAR(group->Alpha(), 0.0f, kTolerance);
}

TEST_F(DeliverCountertopUITest, ASecondMessageRestartsFromTheOriginAtFullAlpha) {
    OrderManager::OnOrderDelivered.Raise(nullptr, 4);
    RunFor(1.0);
    DeliverCountertop::OnPlateMissing.Raise();
    EXPECT_EQ(label->Text(), "NEEDS PLATE!");
    EXPECT_EQ(Text().LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    RunFor(1.0);
    // The first message began one second before the second, so its own two seconds end here. If
    // its tween were still in charge the label would already be at 100; the newer one is only
    // halfway.
    EXPECT_LT(Text().LocalPosition().y, 100.0f - 10.0f);  // the newer tweens took over
    RunFor(1.0);
    EXPECT_NEAR(Text().LocalPosition().y, 100.0f, kTolerance);
    EXPECT_NEAR(group->Alpha(), 0.0f, kTolerance);
}

}  // namespace
