/*
 * Passes the window size to the world and scales its screen-space canvases, reusing one list
 * between calls.
 */
#include "app/desktop/CanvasScaler.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/world/World.h"

namespace desktop {

void CanvasScaler::Apply(engine::World& world, int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised
    world.SetScreenSize(static_cast<float>(width), static_cast<float>(height));
    // A 1920 x 1200 window gives ratios of 1.5 and 1.67; taking 1.5 keeps the full reference width
    // visible.
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    canvases_.clear();
    world.GetScene().FindAll<engine::Canvas>(canvases_);
    for (engine::Canvas* canvas : canvases_)
        if (canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace)
            canvas->scaleFactor = scale;
}

}  // namespace desktop
