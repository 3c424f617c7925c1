/*
 * Checks that the fields of UI components can be found by name, and that a cloned element tree
 * keeps its settings and refers to its own parts. The first test needs the type registry alone.
 * The second builds a card with a bar, a fill and a slider, clones it, and compares the copy with
 * the template.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiTestScene.h"

namespace {

TEST(UiRegistration, AuthoredFieldsAreRegisteredByName) {
    struct Case {
        const char* type;
        const char* field;
    };
    // The names are strings looked up at run time, so the compiler cannot notice when a field is
    // renamed but this list is not.
    for (const Case& c :
         {Case{"RectTransform", "anchoredPosition"}, Case{"RectTransform", "sizeDelta"},
          Case{"RectTransform", "pivot"}, Case{"Canvas", "renderMode"},
          Case{"CanvasGroup", "alpha"}, Case{"Image", "sprite"}, Case{"Image", "material"},
          Case{"Slider", "fillRect"}, Case{"Slider", "interactable"},
          Case{"Button", "interactable"}, Case{"TextLabel", "outlineColor"},
          Case{"Joystick", "deadZone"}, Case{"Joystick", "background"}}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        // Stops the test here, as the next line goes through the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_NE(type->FindField(c.field), nullptr) << c.type << "." << c.field;
    }
}

class UiCloneTest : public ::testing::Test, public testsupport::UiTestScene {};

// An order card template: a bar with its fill, a label and a group, cloned by the panel.
TEST_F(UiCloneTest, ACloneKeepsItsSettingsAndPointsIntoItself) {
    engine::RectTransform* card = Element("card", {100, 50}, {190, 240});
    card->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.4f;
    auto* label = card->gameObject()->AddComponent<engine::TextLabel>();
    label->SetOutlineColor(engine::Color(0.5f, 0, 0, 1));
    label->text = "Tomato soup";
    engine::RectTransform* bar = Element("bar", {95, 10}, {180, 12}, card);
    engine::RectTransform* fill = Element("fill", {}, {0, 0}, bar);
    fill->gameObject()->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The range is set first because SetValue clamps to the range in force, and 1.5 needs an upper
    // bound of at least that.
    slider->SetRange(0, 2);
    slider->SetValue(1.5f);

    engine::GameObject* copy = Scene().Instantiate(*card->gameObject(), canvas->transform());
    // The scene now holds two bars, so the search starts from the copy's own transform.
    auto* copiedBar = copy->transform()->Find("bar")->gameObject();
    auto* copiedSlider = copiedBar->GetComponent<engine::Slider>();
    EXPECT_EQ(copiedSlider->Value(), 1.5f);
    EXPECT_EQ(copiedSlider->MaxValue(), 2.0f);
    // The template's slider points at the template's fill. Had the pointer been copied as it is,
    // the new slider would move the old card's fill. It must therefore be set, differ from the
    // original and belong to the copied bar.
    ASSERT_NE(copiedSlider->fillRect.Get(), nullptr);
    EXPECT_NE(copiedSlider->fillRect.Get(), fill);  // the copy's own fill
    EXPECT_EQ(copiedSlider->fillRect->gameObject()->transform()->Parent(), copiedBar->transform());
    EXPECT_EQ(copiedSlider->FillImage()->color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(copy->GetComponent<engine::CanvasGroup>()->alpha, 0.4f);
    EXPECT_EQ(copy->GetComponent<engine::TextLabel>()->OutlineColor(),
              (engine::Color32{128, 0, 0, 255}));
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vec2{190, 240}));

    // Moving the copy must leave the template at 1.5, which shows that the two sliders share no
    // value.
    copiedSlider->SetValue(0.0f);
    EXPECT_EQ(slider->Value(), 1.5f);
}

}  // namespace
