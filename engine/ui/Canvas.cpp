/*
 * Converts between screen pixels and a canvas's UI units, and finds the canvas that governs an
 * object. The screen rectangle and both conversions use the same guarded scale, so they agree with
 * each other even when `scaleFactor` is zero or negative.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

namespace engine {

UiRect Canvas::Rect() const {
    if (renderMode == RenderMode::ScreenSpace) {
        // A 1920 pixel wide screen at scale 2 is 960 units wide.
        const float scale = SafeScale();
        return {0.0f, 0.0f, GetWorld().ScreenWidth() / scale, GetWorld().ScreenHeight() / scale};
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return {};
    const Vec2 size = rect->sizeDelta;
    // The pivot is the origin: size (200, 100) with pivot (0.5, 0.5) starts at (-100, -50).
    return {-size.x * rect->pivot.x, -size.y * rect->pivot.y, size.x, size.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixels) const { return screenPixels * (1.0f / SafeScale()); }

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * SafeScale(); }

Canvas* Canvas::Of(const GameObject& object) {
    // Starts at the object itself, so the innermost of nested canvases wins.
    for (const Transform* t = object.transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Canvas, "Canvas") {
    t.Field("renderMode", &engine::Canvas::renderMode);
    t.Field("sortingOrder", &engine::Canvas::sortingOrder);
    t.Field("scaleFactor", &engine::Canvas::scaleFactor);
    t.Field("worldUnitsPerUnit", &engine::Canvas::worldUnitsPerUnit);
}
