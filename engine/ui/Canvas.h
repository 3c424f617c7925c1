#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

// The root of a UI tree. A screen canvas covers the screen: its UI units are screen pixels
// divided by `scaleFactor`. A world canvas is a flat panel placed by its object's Transform
// (a pot's progress bar, a plate's icons); its own RectTransform gives its size, and
// `worldUnitsPerUnit` scales it into the world.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    // Authored.
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;             // higher draws on top, and takes touches first
    float scaleFactor = 1.0f;         // screen pixels per UI unit
    float worldUnitsPerUnit = 0.01f;  // world canvases: world units per UI unit

    // The canvas's own rectangle in its space: the screen for a screen canvas (in UI units),
    // the RectTransform's size about its pivot for a world canvas.
    UiRect Rect() const;
    // A screen point in pixels to this canvas's UI units, and back.
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // The canvas an object belongs to: its own or its nearest ancestor's; nullptr when none.
    static Canvas* Of(const GameObject& object);

  private:
    float SafeScale() const { return scaleFactor > 0.0f ? scaleFactor : 1.0f; }
};

}  // namespace engine
