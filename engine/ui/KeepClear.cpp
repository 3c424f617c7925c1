/*
 * Tells whether a marked element takes up room now and gives its rectangle in screen pixels, which
 * ClearArea keeps the picture out of.
 */
#include "engine/ui/KeepClear.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool KeepClear::Counts() const {
    // `whileHidden` waives only the active test, not the enabled one.
    return Enabled() && (whileHidden || gameObject()->ActiveInHierarchy());
}

bool KeepClear::ScreenRect(UiRect& out) const {
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(*gameObject());
    // `out` is left untouched on failure.
    if (!rect || !canvas || canvas->renderMode != Canvas::RenderMode::ScreenSpace) return false;
    const UiRect r = rect->CanvasRect();
    // Converting both corners scales position and size together.
    const Vec2 min = canvas->CanvasToScreen(r.Min());
    const Vec2 max = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    out = {min.x, min.y, max.x - min.x, max.y - min.y};
    return true;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::KeepClear, "KeepClear") {
    t.Field("whileHidden", &engine::KeepClear::whileHidden);
}
