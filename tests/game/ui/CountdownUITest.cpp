/*
 * Raises the game manager's static events by hand and checks what they do to a countdown label's
 * text and its panel's alpha. The fixture wires a panel with a canvas group, a child label and the
 * component under test. The parameterised suite sends one tick per case and reads the label at
 * once, while the plain tests let the world run so that the fades can advance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/managers/GameManager.h"
#include "game/ui/CountdownUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Managers::GameManager;
using Stovenic::UI::CountdownUI;

class CountdownUITest : public testsupport::WorldFixture {
  protected:
    CountdownUITest() {
        engine::GameObject* panel = scene().CreateObject("Countdown");
        group = panel->AddComponent<engine::CanvasGroup>();
        label = scene().CreateObject("Text", panel->transform())->AddComponent<engine::TextLabel>();
        label->text = "2:00";
        countdown = panel->AddComponent<CountdownUI>();
        countdown->text = label;
    }

    engine::CanvasGroup* group = nullptr;
    engine::TextLabel* label = nullptr;
    CountdownUI* countdown = nullptr;
};

struct Tick {
    int timeRemaining;
    const char* shown;
};

class CountdownTextTest : public CountdownUITest, public ::testing::WithParamInterface<Tick> {};

TEST_P(CountdownTextTest, ShowsMinutesAndTwoDigitSecondsWithoutTheHours) {
    GameManager::OnCountdownTick.Raise(GetParam().timeRemaining);
    EXPECT_EQ(label->Text(), GetParam().shown);
}

// Whole hours drop out of the shown time: 3725 s is 1 h 2 min 5 s and reads "2:05", and 3600 reads
// "0:00", the same as no time left.
INSTANTIATE_TEST_SUITE_P(Ticks, CountdownTextTest,
                         ::testing::Values(Tick{119, "1:59"}, Tick{60, "1:00"}, Tick{59, "0:59"},
                                           Tick{5, "0:05"}, Tick{0, "0:00"}, Tick{3725, "2:05"},
                                           Tick{600, "10:00"}, Tick{3599, "59:59"},
                                           Tick{3600, "0:00"}));

TEST_F(CountdownUITest, IsHiddenUntilTheLevelStartsAndFadesOutOverOneSecondAtTimeOver) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    GameManager::OnLevelStart.Raise();
    // Halfway through the fade only the open range is checked, so the test does not depend on the
    // easing curve.
    RunFor(0.5);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(label->Text(), "2:00");  // the authored text until the first tick

    world.SetTimeScale(0.0f);  // the fade runs on real time
    GameManager::OnTimeIsOver.Raise();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(CountdownUITest, ADisabledCountdownNoLongerListens) {
    countdown->SetEnabled(false);
    GameManager::OnCountdownTick.Raise(42);
    GameManager::OnLevelStart.Raise();
    // A full second would complete the fade-in if the disabled component had still started one.
    RunFor(1.0);
    EXPECT_EQ(label->Text(), "2:00");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
