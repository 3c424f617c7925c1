/*
 * Checks the value a slider holds, how much of the bar its fill covers and when it tells its
 * listeners. Make builds a bar 160 units wide with a fill stretched inside it, and the slider
 * moves the fill's anchors to show the value. Each call adds another bar to the same scene and
 * points fill at the newest one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Slider;

class SliderTest : public ::testing::Test, protected testsupport::UiTestScene {
  protected:
    engine::RectTransform* fill = nullptr;

    Slider* Make(float min, float max, float value,
                 Slider::Direction direction = Slider::Direction::LeftToRight) {
        Scene().BeginBuild();
        engine::RectTransform* bar = Element("bar", {200, 50}, {160, 20});
        fill = Element("fill", {}, {0, 0}, bar);
        fill->SetAnchorPreset(engine::RectTransform::AnchorPreset::Stretch);
        fill->gameObject()->AddComponent<engine::Image>();
        auto* slider = bar->gameObject()->AddComponent<Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        slider->value = value;
        slider->direction = direction;
        slider->fillRect = fill;
        Scene().EndBuild();
        return slider;
    }
};

TEST_F(SliderTest, ValuesAreHeldInsideTheAuthoredRange) {
    struct Case {
        float min, max, set, held;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has to end up at the minimum. Comparisons with NaN are false, so a plain clamp could let
    // it through.
    for (const Case& c : {Case{0, 1, 0.25f, 0.25f}, Case{0, 1, 1.5f, 1}, Case{0, 1, -0.01f, 0},
                          Case{2, 5, 0.25f, 2}, Case{2, 5, 4, 4}, Case{2, 5, 9, 5},
                          Case{5, 2, 3, 3}, Case{5, 2, 1, 2},  // a reversed range is put in order
                          Case{0, 1, nan, 0}, Case{0, 1, -2.0f / 120.0f, 0}}) {
        Slider* s = Make(c.min, c.max, 0.0f);
        s->SetValue(c.set);
        EXPECT_EQ(s->Value(), c.held) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, AuthoredValueAndRangeChangesAreClamped) {
    Slider* s = Make(0, 1, 7.0f);
    EXPECT_EQ(s->Value(), 1.0f);
    // The public field is corrected as well, so the 7 is not merely hidden by the getter.
    EXPECT_EQ(s->value, 1.0f);
    // Narrowing the range pulls the held 1 down to 0.5 without a call to SetValue.
    s->SetRange(0, 0.5f);
    EXPECT_EQ(s->Value(), 0.5f);
    s->wholeNumbers = true;
    s->SetRange(0, 10);
    s->SetValue(3.6f);
    EXPECT_EQ(s->Value(), 4.0f);
}

TEST_F(SliderTest, FillFollowsTheValueAlongItsDirection) {
    Slider* s = Make(0, 1, 0.0f);
    s->SetValue(0.25f);
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_EQ(fill->CanvasRect().width, 40.0f);
    EXPECT_EQ(s->FillImage(), fill->GetComponent<engine::Image>());

    Slider* r = Make(0, 2, 0.5f, Slider::Direction::RightToLeft);
    // The fill starts at the right edge: 0.5 in a range of 0 to 2 is a quarter, so the left anchor
    // is 1 - 0.25 = 0.75.
    EXPECT_EQ(fill->anchorMin.x, 0.75f);
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
    r->SetValue(2.0f);
    EXPECT_EQ(r->NormalizedValue(), 1.0f);
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
}

TEST_F(SliderTest, ValueChangedIsRaisedWithTheHeldValueOnlyOnChange) {
    Slider* s = Make(0, 1, 0.0f);
    std::vector<float> seen;
    auto record = [&seen](float v) { seen.push_back(v); };
    s->OnValueChanged.AddCallable(&record);
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    // 3 is held as 1 and reported as 1. The 9 that follows is held as 1 too, so nothing changes
    // and nothing is reported.
    s->SetValue(3.0f);
    s->SetValue(9.0f);  // still 1
    s->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(s->Value(), 0.2f);
    // The slider outlives this local callable, so it must be detached before the test ends.
    s->OnValueChanged.RemoveCallable(&record);
}

}  // namespace
