#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

namespace testsupport {

// A world with a 1280 x 720 screen and one screen canvas to hang UI elements on.
struct UiTestScene {
    engine::ManualClock clock;
    engine::World world{clock};
    engine::Canvas* canvas = nullptr;

    UiTestScene() {
        world.SetScreenSize(1280.0f, 720.0f);
        engine::GameObject* root = world.GetScene().CreateObject("canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
    }

    engine::Scene& Scene() { return world.GetScene(); }

    // A point-anchored element at the lower left of `parent` (the canvas by default), pivot in
    // the middle: `centre` is where its centre lies in the parent.
    engine::RectTransform* Element(const char* name, engine::Vec2 centre, engine::Vec2 size,
                                   engine::RectTransform* parent = nullptr) {
        engine::Transform* p = parent ? parent->transform() : canvas->transform();
        engine::GameObject* go = world.GetScene().CreateObject(name, p);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorPreset(engine::RectTransform::AnchorPreset::BottomLeft);
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return rect;
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.Frame();
    }
};

}  // namespace testsupport
