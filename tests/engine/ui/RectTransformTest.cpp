/*
 * Checks how an element's rectangle follows from its anchors, pivot, position and size, starting
 * at the canvas, and how group settings pass down the tree. Rectangles are given by their lower
 * left corner with y growing upwards, on a canvas of 1280 by 720. The tests change fields and read
 * the result straight away, with no layout step in between.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

class RectTransformTest : public ::testing::Test, protected testsupport::UiTestScene {};

TEST_F(RectTransformTest, LaysOutFromTheCanvasDown) {
    RectTransform* panel = Element("panel", {}, {200, 100});
    panel->SetAnchorPreset(RectTransform::AnchorPreset::TopLeft);
    panel->pivot = {0, 1};
    // The pivot is the panel's top left corner, so its top lies at 720 - 30 = 690 and its bottom
    // at 690 - 100 = 590.
    panel->anchoredPosition = {20, -30};
    EXPECT_EQ(panel->CanvasRect(), (UiRect{20, 590, 200, 100}));

    // Stretched inside the panel with a 10-unit margin all round.
    RectTransform* inset = Element("inset", {}, {-20, -20}, panel);
    // When stretched, the size is added to the parent's: 200 - 20 = 180 wide and 100 - 20 = 80
    // high.
    inset->SetAnchorPreset(RectTransform::AnchorPreset::Stretch);
    EXPECT_EQ(inset->CanvasRect(), (UiRect{30, 600, 180, 80}));

    // Stretched across the width, centred vertically, moved up by 5.
    RectTransform* bar = Element("bar", {0, 5}, {0, 10}, panel);
    // The panel's middle is at 590 + 50 = 640. Adding 5 and taking off half the bar's height of 10
    // gives 640 again.
    bar->SetAnchorPreset(RectTransform::AnchorPreset::StretchHorizontal);
    EXPECT_EQ(bar->CanvasRect(), (UiRect{20, 640, 200, 10}));

    // The object's local position moves it on top of the anchored position.
    inset->transform()->SetLocalPosition({0, 400, 0});
    EXPECT_EQ(inset->CanvasRect(), (UiRect{30, 1000, 180, 80}));
}

TEST_F(RectTransformTest, CanvasScaleAndScreenSizeSetTheRootRectangle) {
    RectTransform* full = Element("full", {}, {0, 0});
    full->SetAnchorPreset(RectTransform::AnchorPreset::Stretch);
    EXPECT_EQ(full->CanvasRect(), (UiRect{0, 0, 1280, 720}));
    // Canvas units are screen pixels divided by the scale, so 1280 by 720 becomes 640 by 360.
    canvas->scaleFactor = 2.0f;
    EXPECT_EQ(full->CanvasRect(), (UiRect{0, 0, 640, 360}));
    world.SetScreenSize(800, 600);
    EXPECT_EQ(full->CanvasRect(), (UiRect{0, 0, 400, 300}));
    EXPECT_EQ(canvas->ScreenToCanvas({100, 50}), (Vec2{50, 25}));
}

TEST_F(RectTransformTest, PlacePivotAtMovesTheElementThere) {
    RectTransform* ring = Element("ring", {200, 200}, {100, 100});
    ring->SetAnchorPreset(RectTransform::AnchorPreset::TopRight);
    ring->pivot = {0, 0};
    // The anchor is the canvas corner {1280, 720}, so the anchored position has to become {-640,
    // -360} to bring the pivot to this point.
    ring->PlacePivotAt({640, 360});
    EXPECT_EQ(ring->CanvasRect(), (UiRect{640, 360, 100, 100}));
    EXPECT_EQ(ring->AnchoredPosition(), (Vec2{-640, -360}));
}

TEST_F(RectTransformTest, CanvasGroupAlphasMultiplyDownTheTree) {
    RectTransform* menu = Element("menu", {}, {100, 100});
    RectTransform* star = Element("star", {}, {10, 10}, menu);
    auto* menuGroup = menu->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* starGroup = star->gameObject()->AddComponent<engine::CanvasGroup>();
    menuGroup->alpha = 0.5f;
    starGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::HierarchyAlpha(*star->gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::HierarchyAlpha(*menu->gameObject()), 0.5f);
    // A disabled group drops out of the product, which leaves the star with the menu's 0.5.
    starGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::HierarchyAlpha(*star->gameObject()), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::HierarchyInteractable(*star->gameObject()));
    menuGroup->interactable = false;
    // One locked group further up is enough to lock the star.
    EXPECT_FALSE(engine::CanvasGroup::HierarchyInteractable(*star->gameObject()));
}

}  // namespace
