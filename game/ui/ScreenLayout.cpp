/*
 * Checks whether the kitchen can be seen past the UI. Collect takes a snapshot of screen
 * rectangles, first of stations and chefs, then of what may cover them: marked HUD parts and
 * buttons, order cards and the ad banner. Faults only compares the stored rectangles, so Collect
 * has to run first, and again after anything has moved. World boxes go through the camera and UI
 * rectangles through their canvas, so that both end up in the same screen coordinates.
 */
#include "game/ui/ScreenLayout.h"

#include <algorithm>

#include "engine/ads/AdsProvider.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"
#include "game/model/IPickable.h"
#include "game/model/Interactable.h"
#include "game/player/PlayerController.h"
#include "game/ui/OrderUI.h"

namespace Stovenic::UI {

namespace {

// A chef's hat reaches this high above its feet.
constexpr float ChefHeight = 1.1f;
// Overlaps narrower than this (pixels) are rounding, not cover.
constexpr float Sliver = 1.0f;

// The screen rectangle around a box of the object's own space, as the camera shows it.
engine::UiRect ProjectBox(engine::World& world, const engine::Transform& transform,
                          engine::Vec3 localMin, engine::Vec3 localMax) {
    const engine::CameraView& view = world.Cameras().CurrentView();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Each bit of the index picks the low or high end of one axis: corner 5 (binary 101) is max x,
    // min y, max z. All eight are needed, because after rotation and perspective any of them can
    // be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{corner & 1 ? localMax.x : localMin.x,
                                 corner & 2 ? localMax.y : localMin.y,
                                 corner & 4 ? localMax.z : localMin.z};
        const engine::Vec3 p = view.ScreenPoint(transform.TransformPoint(local),
                                                world.ScreenWidth(), world.ScreenHeight());
        // Corner 0 replaces the starting zeros; otherwise each rectangle would stretch to the
        // screen's origin.
        minX = corner ? std::min(minX, p.x) : p.x;
        maxX = corner ? std::max(maxX, p.x) : p.x;
        minY = corner ? std::min(minY, p.y) : p.y;
        maxY = corner ? std::max(maxY, p.y) : p.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Two opposite corners are enough for a canvas rectangle. Without a RectTransform or canvas the
// result is empty, which Overlap rejects, so such a card is not collected.
engine::UiRect ScreenRectOf(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Of(object);
    if (!rect || !canvas) return {};
    const engine::UiRect r = rect->CanvasRect();
    const engine::Vec2 min = canvas->CanvasToScreen(r.Min());
    const engine::Vec2 max = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Allows a pixel on each side: a left edge at -0.8 still counts as inside, one at -1.5 does not.
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.x >= outer.x - Sliver && inner.y >= outer.y - Sliver &&
           inner.XMax() <= outer.XMax() + Sliver && inner.YMax() <= outer.YMax() + Sliver;
}

}  // namespace

std::string_view ScreenLayout::KindName(Kind kind) {
    switch (kind) {
        case Kind::Station:
            return "station";
        case Kind::Chef:
            return "chef";
        case Kind::Hud:
            return "hud";
        case Kind::Card:
            return "card";
        case Kind::Control:
            return "control";
        case Kind::Banner:
            // Leaves the switch for the shared return, which also answers for a value outside the
            // enum.
            break;
    }
    return "banner";
}

void ScreenLayout::Collect(engine::World& world) {
    entries_.clear();
    // Set before CollectCovers, which tests the cards against it.
    screen_ = {0.0f, 0.0f, world.ScreenWidth(), world.ScreenHeight()};
    CollectKitchen(world);
    CollectCovers(world);
}

void ScreenLayout::CollectKitchen(engine::World& world) {
    const engine::Scene& scene = world.GetScene();
    std::vector<Model::Interactable*> stations;
    scene.FindAllActive(stations);
    for (const Model::Interactable* station : stations) {
        if (dynamic_cast<const Model::IPickable*>(station)) continue;  // carried things
        const auto* box = station->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        // The collider stores a centre and a full size: centre y 0.5 with size y 1 spans 0 to 1.
        const engine::Vec3 half = box->size * 0.5f;
        entries_.push_back(
            {Kind::Station, station->gameObject()->Name(),
             ProjectBox(world, *station->transform(), box->center - half, box->center + half),
             true});
    }
    std::vector<Player::PlayerController*> chefs;
    scene.FindAllActive(chefs);
    for (const Player::PlayerController* chef : chefs) {
        const auto* capsule = chef->GetComponent<engine::CapsuleCollider>();
        // The fallback still gives a chef without a capsule a box, 0.6 wide, whereas a station
        // without a collider is left out.
        const float radius = capsule ? capsule->radius : 0.3f;
        entries_.push_back({Kind::Chef, chef->gameObject()->Name(),
                            ProjectBox(world, *chef->transform(), {-radius, 0.0f, -radius},
                                       {radius, ChefHeight, radius}),
                            true});
    }
}

void ScreenLayout::CollectCovers(engine::World& world) {
    const engine::Scene& scene = world.GetScene();
    std::vector<engine::KeepClear*> marks;
    // Inactive marks are collected too, with their state in the entry's last field; Faults passes
    // over the hidden ones.
    scene.FindAll(marks);
    for (const engine::KeepClear* mark : marks) {
        engine::UiRect r;
        if (!mark->Counts() || !mark->ScreenRect(r)) continue;
        const bool control = mark->GetComponent<engine::Button>() != nullptr;
        entries_.push_back({control ? Kind::Control : Kind::Hud, mark->gameObject()->Name(), r,
                            mark->gameObject()->ActiveInHierarchy()});
    }
    std::vector<OrderUI*> cards;
    scene.FindAllActive(cards);
    for (const OrderUI* card : cards) {
        const engine::UiRect r = ScreenRectOf(*card->gameObject());
        // Having an order is not enough: a delivered card keeps its order in the pool, and Setup
        // parks a card beyond the right edge. Only a card that reaches into the screen can cover
        // something.
        if (card->Order() && Overlap(r, screen_))
            entries_.push_back({Kind::Card, card->gameObject()->Name(), r, true});
    }
    if (engine::AdRect banner; world.Ads().BannerArea(banner))
        entries_.push_back(
            {Kind::Banner, "Banner", {banner.x, banner.y, banner.width, banner.height}, true});
}

// The shared span runs from the larger start to the smaller end and is negative when the two lie
// apart. Spans 0 to 100 and 99.5 to 200 share 0.5, which is within the sliver and no overlap.
bool ScreenLayout::Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    const float width = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float height = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return width > Sliver && height > Sliver;
}

// One station or chef can yield several lines, one for leaving the screen and one for each cover
// over it. Touching the edge by more than a pixel is enough; it need not be wholly outside.
std::vector<std::string> ScreenLayout::Faults() const {
    std::vector<std::string> faults;
    for (const Entry& thing : entries_) {
        if (thing.kind != Kind::Station && thing.kind != Kind::Chef) continue;
        if (!Inside(thing.rect, screen_)) faults.push_back(std::string(thing.name) + " off screen");
        for (const Entry& cover : entries_) {
            // Kitchen things hiding each other are not reported, and neither are covers that
            // overlap other covers.
            if (cover.kind == Kind::Station || cover.kind == Kind::Chef || !cover.shown) continue;
            if (Overlap(thing.rect, cover.rect))
                faults.push_back(std::string(thing.name) + " under " + std::string(cover.name));
        }
    }
    return faults;
}

}  // namespace Stovenic::UI
