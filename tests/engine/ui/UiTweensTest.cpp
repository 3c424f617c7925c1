/*
 * Starts tweens built by the UiTweens adaptors in a test world, steps frames and reads the tweened
 * property back. The first test walks a table of adaptors with the time scale at zero; the second
 * overlaps tweens on one transform to see which of them displace each other. Transform, group,
 * image, label and bar all sit on one object that lives for the whole test, so a table case starts
 * from whatever value the cases before it left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::UiTweens;
using engine::Vec2;

// An order card: a face inside the card, with a group, an image, a label and a bar on it.
class UiTweensTest : public ::testing::Test, public testsupport::UiTestScene {
  public:
    engine::RectTransform* card = Element("card", {100, 50}, {190, 240});
    engine::GameObject* face = card->gameObject();
    engine::CanvasGroup* group = face->AddComponent<engine::CanvasGroup>();
    engine::Image* image = face->AddComponent<engine::Image>();
    engine::TextLabel* label = face->AddComponent<engine::TextLabel>();
    engine::Slider* bar = face->AddComponent<engine::Slider>();

    void Start(const engine::TweenRequest& r) { world.Tweens().Start(r); }
};

TEST_F(UiTweensTest, EachAdaptorMovesItsPropertyOnRealTime) {
    struct Case {
        const char* what;
        std::function<void(UiTweensTest&)> start;
        std::function<float(UiTweensTest&)> read;
        // Expected readings after 0.5 s and after 1.1 s of a one-second linear tween.
        float halfway, end;
    };
    // Row order matters where rows share a property. X runs from the card's 100 to 300, so halfway
    // is 200; Y runs from 50 to -75, so halfway is -12.5.
    const Case cases[] = {
        {"alpha", [](UiTweensTest& t) { t.Start(UiTweens::Alpha(*t.group, 0, 1, Ease::Linear)); },
         [](UiTweensTest& t) { return t.group->alpha; }, 0.5f, 0},
        {"anchored X",
         [](UiTweensTest& t) { t.Start(UiTweens::AnchoredX(*t.card, 300, 1, Ease::Linear)); },
         [](UiTweensTest& t) { return t.card->AnchoredX(); }, 200, 300},
        {"anchored Y",
         [](UiTweensTest& t) { t.Start(UiTweens::AnchoredY(*t.card, -75, 1, Ease::Linear)); },
         [](UiTweensTest& t) { return t.card->AnchoredY(); }, -12.5f, -75},
        {"anchored position",
         [](UiTweensTest& t) {
             // X already stands at 300 from an earlier row, so only Y moves here and Y is the
             // component read.
             t.Start(UiTweens::AnchoredPosition(*t.card, {300, 150}, 1, Ease::Linear));
         },
         [](UiTweensTest& t) { return t.card->AnchoredPosition().y; }, 37.5f, 150},  // from -75
        {"image colour",
         [](UiTweensTest& t) {
             t.Start(UiTweens::ImageColor(*t.image, {1, 0, 0, 1}, 1, Ease::Linear));
         },
         [](UiTweensTest& t) { return t.image->color.g; }, 0.5f, 0},
        {"text colour",
         [](UiTweensTest& t) {
             t.Start(UiTweens::TextColor(*t.label, {0, 0, 0, 0}, 1, Ease::Linear));
         },
         [](UiTweensTest& t) { return t.label->FillColor().a; }, 0.5f, 0},
        {"slider value, held in range",
         [](UiTweensTest& t) { t.Start(UiTweens::SliderValue(*t.bar, 3, 1, Ease::Linear)); },
         [](UiTweensTest& t) { return t.bar->Value(); }, 1, 1},
    };
    // Set once before the loop, so every row has to progress without any game time passing.
    world.SetTimeScale(0.0f);  // tweens run while the game is paused
    for (const Case& c : cases) {
        c.start(*this);
        Frame(0.5);
        EXPECT_NEAR(c.read(*this), c.halfway, 1e-4f) << c.what;
        // Brings the total to 1.1 s, past the tween's one second, so it has ended before the next
        // row starts.
        Frame(0.6);
        EXPECT_NEAR(c.read(*this), c.end, 1e-4f) << c.what;
    }
}

TEST_F(UiTweensTest, AxesAreSeparatePropertiesAndANewerTweenOfOneReplacesTheOlder) {
    Start(UiTweens::AnchoredX(*card, 200, 1, Ease::Linear));  // a shake of X...
    Start(UiTweens::AnchoredY(*card, 150, 1, Ease::Linear));  // ...does not stop a drop of Y
    Frame(0.5);
    // X has moved from 100 to about 150 by now; the new tween takes it from there to 0 and ends at
    // the 1 s mark, just when the first one would have reached 200.
    Start(UiTweens::AnchoredX(*card, 0, 0.5f, Ease::Linear));  // replaces the first X tween
    Frame(0.5);
    Frame(0.5);
    EXPECT_NEAR(card->AnchoredX(), 0.0f, 1e-4f);
    EXPECT_NEAR(card->AnchoredY(), 150.0f, 1e-4f);
}

}  // namespace
