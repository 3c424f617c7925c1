/*
 * Checks the score panel: the total, the animated text of the latest change, its colours and its
 * fades. The fixture builds the panel while inactive, activates it, raises OnLevelStart and waits
 * for the fade-in, so each test begins with a visible panel and an empty change text. Tests then
 * raise the static GameManager events with a total and a change, and look at the labels at once or
 * after running frames. The change text has its own canvas group, separate from that of the panel.
 */
#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/managers/GameManager.h"
#include "game/ui/ScoreUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Managers::GameManager;
using Stovenic::UI::ScoreUI;

// The height is not zero, so a return to this place can be told from a reset to the origin, and a
// rise to 200 from a rise by 200, which would end at 210.
constexpr engine::Vec3 kAnimatedRestsAt{40.0f, 10.0f, 0.0f};
// Frames of 1/60 s land within a rounding error of the tweens' ends.
constexpr float kTolerance = 1e-3f;

class ScoreUITest : public testsupport::WorldFixture {
  protected:
    ScoreUITest() {
        engine::GameObject* panel = scene().CreateObject("Score");
        panel->SetActive(false);  // created once its fields are set, as when loaded
        group = panel->AddComponent<engine::CanvasGroup>();
        base = scene().CreateObject("Base", panel->transform())->AddComponent<engine::TextLabel>();
        base->text = "000";
        engine::GameObject* change = scene().CreateObject("Change", panel->transform());
        change->transform()->SetLocalPosition(kAnimatedRestsAt);
        changeGroup = change->AddComponent<engine::CanvasGroup>();
        // Starts hidden, so the test of a zero change can tell that nothing made it visible.
        changeGroup->alpha = 0.0f;
        animated = change->AddComponent<engine::TextLabel>();
        animated->text = "";

        score = panel->AddComponent<ScoreUI>();
        score->scoreBaseText = base;
        score->scoreAnimatedText = animated;
        score->scoreAnimatedCanvasGroup = changeGroup;
        score->positiveColorOutline = {0.2f, 0.9f, 0.2f, 1.0f};
        score->positiveColorBase = {1.0f, 1.0f, 1.0f, 1.0f};
        score->negativeColorOutline = {0.9f, 0.1f, 0.1f, 1.0f};
        score->negativeColorBase = {0.1f, 0.1f, 0.1f, 1.0f};
        panel->SetActive(true);
        // The panel fades in before the first real change.
        GameManager::OnLevelStart.Raise();
        // Lets the fade-in finish; otherwise its tween would still be changing the panel's alpha
        // during the tests.
        RunFor(1.0);
    }

    engine::Transform& Change() const { return *animated->transform(); }

    engine::CanvasGroup* group = nullptr;
    engine::CanvasGroup* changeGroup = nullptr;
    engine::TextLabel* base = nullptr;
    engine::TextLabel* animated = nullptr;
    ScoreUI* score = nullptr;
};

TEST_F(ScoreUITest, AChangeOfZeroLeavesTheScoreAndTheAnimationAlone) {
    ASSERT_FLOAT_EQ(group->Alpha(), 1.0f);
    const std::size_t tweensBefore = world.Tweens().ActiveCount();
    GameManager::OnScoreUpdate.Raise(0, 0);
    // Writing the total would have turned the authored 000 into 0, so the unchanged text shows
    // that the event was ignored.
    EXPECT_EQ(base->Text(), "000");
    EXPECT_EQ(animated->Text(), "");
    EXPECT_EQ(world.Tweens().ActiveCount(), tweensBefore);
    EXPECT_FLOAT_EQ(changeGroup->Alpha(), 0.0f);
}

TEST_F(ScoreUITest, AGainIsFilledWithTheOutlineFieldAndOutlinedWithTheBaseField) {
    GameManager::OnScoreUpdate.Raise(66, 26);
    EXPECT_EQ(base->Text(), "66");
    EXPECT_EQ(animated->Text(), "26");  // no plus sign
    EXPECT_EQ(animated->FillColor(), score->positiveColorOutline);
    EXPECT_EQ(animated->OutlineColor(), engine::Color32::FromColor(score->positiveColorBase));

    // The total follows from the gain above: 66 - 76 = -10. The minus sign comes from the number
    // itself.
    GameManager::OnScoreUpdate.Raise(-10, -76);
    EXPECT_EQ(base->Text(), "-10");
    EXPECT_EQ(animated->Text(), "-76");
    EXPECT_EQ(animated->FillColor(), score->negativeColorOutline);
    EXPECT_EQ(animated->OutlineColor(), engine::Color32::FromColor(score->negativeColorBase));
}

TEST_F(ScoreUITest, TheOutlineKeepsEightBitsRoundingHalvesToEven) {
    // Channels that land exactly halfway once scaled by 255: 127.5 goes to 128 and 0.5 to 0.
    const float half = 0.5f;
    const float tiny = 0.5f / 255.0f;
    // The division and the multiplication both round, so this makes sure that they lead back to an
    // exact half. Only this channel tells the rounding rules apart: 127.5 becomes 128 also when
    // halves go up, but 0.5 would then become 1.
    ASSERT_EQ(tiny * 255.0f, 0.5f);
    score->positiveColorBase = {half, tiny, 1.5f, -0.25f};  // out of range: clamped first
    GameManager::OnScoreUpdate.Raise(20, 20);
    EXPECT_EQ(animated->OutlineColor(), (engine::Color32{128, 0, 255, 0}));
}

TEST_F(ScoreUITest, TheChangePopsThenRisesToTwoHundredAndFadesOutTwoPointTwoSecondsLater) {
    world.SetTimeScale(0.0f);  // all of it runs on real time
    GameManager::OnScoreUpdate.Raise(20, 20);
    // Visible at once, before any frame has run.
    EXPECT_NEAR(changeGroup->Alpha(), 1.0f, kTolerance);
    EXPECT_EQ(Change().LocalPosition(), kAnimatedRestsAt);

    // The pop grows to 1.2 in the first 0.2 s and shrinks back to 1 in the next 0.2 s. Rise and
    // fade start only after the first part.
    RunFor(0.2);
    EXPECT_NEAR(Change().LocalScale().x, 1.2f, kTolerance);
    EXPECT_NEAR(Change().LocalScale().z, 1.2f, kTolerance);
    EXPECT_NEAR(Change().LocalPosition().y, kAnimatedRestsAt.y, kTolerance);  // the rise waits
    EXPECT_NEAR(changeGroup->Alpha(), 1.0f, kTolerance);

    RunFor(0.2);
    EXPECT_NEAR(Change().LocalScale().x, 1.0f, kTolerance);
    EXPECT_GT(Change().LocalPosition().y, kAnimatedRestsAt.y);
    EXPECT_LT(changeGroup->Alpha(), 1.0f);

    // Brings the total to 0.2 + 0.2 + 1.8 = 2.2 s, which is the delay of 0.2 s plus 2 s of rising
    // and fading.
    RunFor(1.8);
    EXPECT_NEAR(Change().LocalPosition().y, 200.0f, kTolerance);
    EXPECT_FLOAT_EQ(Change().LocalPosition().x, kAnimatedRestsAt.x);
    EXPECT_NEAR(changeGroup->Alpha(), 0.0f, kTolerance);
    EXPECT_NEAR(group->Alpha(), 1.0f, kTolerance);  // the panel itself stays
}

TEST_F(ScoreUITest, ASecondChangeRestartsFromTheRestingPlaceWithTheNewText) {
    GameManager::OnScoreUpdate.Raise(20, 20);
    RunFor(1.0);
    // The text has to be on its way up here: a second change that took the current place as its
    // resting place would then fail the next check.
    ASSERT_GT(Change().LocalPosition().y, kAnimatedRestsAt.y);
    GameManager::OnScoreUpdate.Raise(10, -10);
    EXPECT_EQ(Change().LocalPosition(), kAnimatedRestsAt);
    EXPECT_FLOAT_EQ(changeGroup->Alpha(), 1.0f);
    EXPECT_EQ(animated->Text(), "-10");
    // The full 2.2 s count from the second change, so the first animation must not cut the new one
    // short.
    RunFor(2.2);
    EXPECT_NEAR(Change().LocalPosition().y, 200.0f, kTolerance);
    EXPECT_NEAR(changeGroup->Alpha(), 0.0f, kTolerance);
}

TEST_F(ScoreUITest, ThePanelFadesOutAtTimeOver) {
    GameManager::OnTimeIsOver.Raise();
    // The fixture left the panel at full alpha, so reaching 0 within this second is the work of
    // the event.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
