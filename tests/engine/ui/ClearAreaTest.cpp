#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClearArea.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

namespace {

using engine::ClearArea;
using engine::UiRect;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Phone layouts: a top band of HUD, controls in the lower corners (or along the bottom), a
// banner. The area found overlaps none of them, lies on the screen, is as large as the free
// space allows and sits as near the middle as it can.
TEST(ClearAreaTest, FindsTheLargestRectangleNothingCovers) {
    struct Case {
        const char* what;
        UiRect screen;
        std::vector<UiRect> obstacles;
        float aspect;
        UiRect expected;
    };
    const Case cases[] = {
        {"nothing covers the screen", {0, 0, 800, 400}, {}, 1.3f, {140, 0, 520, 400}},
        {"landscape: cards left, clock right, controls in the corners, banner",
         {0, 0, 844, 390},
         {{0, 290, 110, 100}, {720, 300, 124, 90}, {0, 0, 844, 50}, {680, 50, 164, 160}},
         1.3f,
         {201, 50, 442, 340}},
        {"portrait: the HUD on top, the controls above the banner",
         {0, 0, 390, 844},
         {{0, 760, 390, 84}, {0, 0, 390, 40}, {250, 40, 140, 140}},
         1.0f,
         {0, 227, 390, 390}},
        {"everything covered", {0, 0, 100, 100}, {{0, 0, 100, 100}}, 1.0f, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiRect found = ClearArea::Largest(c.screen, c.obstacles.data(),
                                                static_cast<int>(c.obstacles.size()), c.aspect);
        EXPECT_NEAR(found.x, c.expected.x, 0.01f);
        EXPECT_NEAR(found.y, c.expected.y, 0.01f);
        EXPECT_NEAR(found.width, c.expected.width, 0.01f);
        EXPECT_NEAR(found.height, c.expected.height, 0.01f);
        if (c.obstacles.size() == 1 && c.obstacles[0] == c.screen) continue;
        for (const UiRect& o : c.obstacles) EXPECT_FALSE(Overlap(found, o));
    }
}

// The world's safe area leaves out every element marked to keep clear, hidden ones only when
// they ask to, and nothing once the mark is disabled.
TEST(ClearAreaTest, KeepsMarkedElementsClearInTheWorldsSafeArea) {
    engine::ManualClock clock;
    engine::World world(clock);
    world.SetScreenSize(1000, 500);
    auto* canvasObject = world.GetScene().CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 500};
    canvasObject->AddComponent<engine::Canvas>();
    auto mark = [&](const char* name, UiRect r, bool whileHidden) {
        auto* go = world.GetScene().CreateObject(name);
        go->transform()->SetParent(canvasObject->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {r.x, r.y};
        rect->sizeDelta = {r.width, r.height};
        auto* keep = go->AddComponent<engine::KeepClear>();
        keep->whileHidden = whileHidden;
        return keep;
    };
    mark("Top", {0, 400, 1000, 100}, false);
    engine::KeepClear* hidden = mark("Button", {600, 0, 400, 400}, true);
    engine::KeepClear* gone = mark("Panel", {0, 0, 400, 400}, false);
    gone->gameObject()->SetActive(false);
    hidden->gameObject()->SetActive(false);

    // No framed camera: a picture 1.3 times as wide as high, as tall as the free height.
    ClearArea area;
    area.Update(world);
    UiRect safe = world.SafeArea();
    const float margin = 500 * ClearArea::kMarginPerMille / 1000.0f;
    const float height = 400 - 2 * margin;
    EXPECT_NEAR(safe.YMax(), 400 - margin, 0.01f);
    EXPECT_NEAR(safe.width, height * 1.3f, 0.01f) << "the hidden panel takes no room";
    EXPECT_NEAR(safe.XMax(), 600 - margin, 0.01f) << "the hidden button keeps its room";

    hidden->SetEnabled(false);
    area.Update(world);
    safe = world.SafeArea();
    EXPECT_NEAR(safe.Center().x, 500, 0.01f) << "a disabled mark takes no room: the middle";
}

}  // namespace
