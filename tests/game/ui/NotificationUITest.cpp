/*
 * Checks how long a centre notification stays on its label, and when the task that shows it
 * completes. The fixture builds a label under a NotificationUI and records each text announced
 * through the static OnNotificationShown event. One group of tests steps frame by frame up to the
 * last frame before the end, then one more; the other awaits two messages in a row from a
 * coroutine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/routine/Task.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/NotificationUI.h"
#include "tests/support/FrameLength.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::UI::NotificationUI;
using testsupport::kFrame;

constexpr engine::Color kOutline{0.66f, 0.367f, 0.15f, 1.0f};

class NotificationUITest : public testsupport::WorldFixture {
  protected:
    NotificationUITest() {
        engine::GameObject* ui = scene().CreateObject("Notification");
        label = scene().CreateObject("Text", ui->transform())->AddComponent<engine::TextLabel>();
        label->color = {0.9f, 0.8f, 0.7f, 1.0f};
        ui->AddComponent<NotificationUI>();
        NotificationUI::OnNotificationShown.AddCallable(&record);
        Step(kFrame);
    }
    // The event is static and was given a pointer to a member of this fixture, so the pointer has
    // to be taken out before the fixture goes.
    ~NotificationUITest() override { NotificationUI::OnNotificationShown.RemoveCallable(&record); }

    struct Record {
        std::vector<std::string>* shown;
        void operator()(std::string_view text) { shown->emplace_back(text); }
    };

    engine::TextLabel* label = nullptr;
    std::vector<std::string> shown;
    Record record{&shown};
};

// Seconds of real time, also when the game is paused part of the way.
struct Display {
    float seconds;
    double pauseAfter;  // < 0: never paused
    int milliseconds;
};

class NotificationTimeTest : public NotificationUITest,
                             public ::testing::WithParamInterface<Display> {};

TEST_P(NotificationTimeTest, ShowsTheTextForWholeMillisecondsOfRealTimeThenClearsIt) {
    const Display d = GetParam();
    const double shownAt = world.Time().realTime;
    engine::Task task =
        NotificationUI::DisplayCenterNotificationAsync("Ready?", kOutline, d.seconds);
    EXPECT_EQ(label->Text(), "Ready?");
    EXPECT_EQ(label->OutlineColor(), engine::Color32::FromColor(kOutline));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(label->FillColor(), (engine::Color{0.9f, 0.8f, 0.7f, 1.0f}));  // as authored
    EXPECT_EQ(shown, std::vector<std::string>{"Ready?"});

    // A frame lasts 1/64 s, so 2000 ms make 128 frames. The loop steps 127 of them, after which
    // the text must still be there; the 128th clears it and completes the task.
    const int frames = d.milliseconds * 64 / 1000;
    for (int i = 1; i < frames; ++i) {
        // With pauseAfter 0.5 the game freezes from the 32nd frame on; with 0.0 it is frozen from
        // the first. Neither may change the real time measured below.
        if (d.pauseAfter >= 0 && i * kFrame >= d.pauseAfter) world.SetTimeScale(0.0f);
        Step(kFrame);
    }
    EXPECT_EQ(label->Text(), "Ready?");
    EXPECT_FALSE(task.IsCompleted());
    Step(kFrame);
    EXPECT_EQ(label->Text(), "");
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_DOUBLE_EQ(world.Time().realTime - shownAt, d.milliseconds / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Durations, NotificationTimeTest,
                         ::testing::Values(Display{2.0f, -1.0, 2000}, Display{2.0f, 0.5, 2000},
                                           Display{3.0f, 0.0, 3000}));

TEST_F(NotificationUITest, AnAwaitingRoutineGoesOnOnlyOnceTheMessageIsCleared) {
    struct Sequence {
        // The pointers are passed as parameters because a coroutine keeps its parameters in its
        // own frame across each co_await.
        static engine::Task Run(std::vector<std::string>* seen, engine::TextLabel* label) {
            co_await NotificationUI::DisplayCenterNotificationAsync("Ready?", kOutline, 2.0f);
            seen->push_back("after Ready?: '" + label->Text() + "'");
            co_await NotificationUI::DisplayCenterNotificationAsync("GO", kOutline, 2.0f);
            seen->push_back("after GO: '" + label->Text() + "'");
        }
    };
    std::vector<std::string> seen;
    engine::Task run = Sequence::Run(&seen, label);
    RunFor(2.0, 64);
    EXPECT_EQ(seen, std::vector<std::string>{"after Ready?: ''"});
    // The routine resumes and shows the second message within the same run of 2 s, so the label
    // already reads GO although the first text was seen cleared in between.
    EXPECT_EQ(label->Text(), "GO");
    RunFor(2.0, 64);
    EXPECT_EQ(seen, (std::vector<std::string>{"after Ready?: ''", "after GO: ''"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Ready?", "GO"}));
}

}  // namespace
