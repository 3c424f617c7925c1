/*
 * Turns anchors, pivot, offset and size into a rectangle in canvas units. CanvasRect climbs
 * through the parents until it meets a Canvas or a parent without a RectTransform, and RectIn then
 * applies each level on the way back down. Nothing is cached, so a call sees current values and
 * costs one step per level. PlacePivotAt goes the other way, from a wanted point to the offset.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/world/World.h"

namespace engine {

void RectTransform::SetAnchorPreset(AnchorPreset preset) {
    // With both anchors on one point the parent's size drops out, and `sizeDelta` alone is the
    // element's size.
    auto point = [this](float x, float y) { SetAnchors({x, y}, {x, y}); };
    switch (preset) {
        case AnchorPreset::BottomLeft:
            point(0.0f, 0.0f);
            break;
        case AnchorPreset::Bottom:
            point(0.5f, 0.0f);
            break;
        case AnchorPreset::BottomRight:
            point(1.0f, 0.0f);
            break;
        case AnchorPreset::Left:
            point(0.0f, 0.5f);
            break;
        case AnchorPreset::Center:
            point(0.5f, 0.5f);
            break;
        case AnchorPreset::Right:
            point(1.0f, 0.5f);
            break;
        case AnchorPreset::TopLeft:
            point(0.0f, 1.0f);
            break;
        case AnchorPreset::Top:
            point(0.5f, 1.0f);
            break;
        case AnchorPreset::TopRight:
            point(1.0f, 1.0f);
            break;
        case AnchorPreset::StretchHorizontal:
            // The anchors differ in x only: width follows the parent plus `sizeDelta.x`, while
            // height is `sizeDelta.y`.
            SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
            break;
        case AnchorPreset::StretchVertical:
            SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
            break;
        case AnchorPreset::Stretch:
            SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            break;
    }
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const Vec2 lo = parent.PointAt(anchorMin);
    const Vec2 hi = parent.PointAt(anchorMax);
    // Stretched over an 800 by 600 parent, a `sizeDelta` of (-20, -20) gives 780 by 580. With a
    // centred pivot and no offsets, the pivot lands on (400, 300) and the rectangle starts at (10,
    // 10).
    const Vec2 size = (hi - lo) + sizeDelta;
    // The pivot sits at the anchors' point for the pivot, moved by the anchored position.
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    pivotAt = pivotAt + anchoredPosition;
    if (const Transform* t = transform()) {
        // The Transform's local x and y shift the element on top of `anchoredPosition`; z plays no
        // part in the layout.
        const Vec3 local = t->LocalPosition();
        pivotAt = pivotAt + Vec2{local.x, local.y};
    }
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* t = transform();
    const Transform* parent = t ? t->Parent() : nullptr;
    // Only the direct parent is asked. A plain object in between ends the chain, and ParentRect
    // then uses the whole screen.
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) return parent->CanvasRect();
    // A UI root without a canvas is laid out on the screen.
    return {0.0f, 0.0f, GetWorld().ScreenWidth(), GetWorld().ScreenHeight()};
}

UiRect RectTransform::CanvasRect() const {
    // A canvas is the root of its space: it covers the screen or is its own panel.
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Rect();
    // Recursive: ParentRect calls CanvasRect on the parent.
    return RectIn(ParentRect());
}

void RectTransform::PlacePivotAt(Vec2 point) {
    const UiRect now = CanvasRect();
    const Vec2 pivotNow = now.PointAt(pivot);
    // The pivot moves one to one with `anchoredPosition`, so adding the difference works for
    // whatever anchors are set. From (100, 50) to (130, 40) it adds (30, -10).
    anchoredPosition = anchoredPosition + (point - pivotNow);
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::RectTransform, "RectTransform") {
    t.Field("anchorMin", &engine::RectTransform::anchorMin);
    t.Field("anchorMax", &engine::RectTransform::anchorMax);
    t.Field("pivot", &engine::RectTransform::pivot);
    t.Field("anchoredPosition", &engine::RectTransform::anchoredPosition);
    t.Field("sizeDelta", &engine::RectTransform::sizeDelta);
}
