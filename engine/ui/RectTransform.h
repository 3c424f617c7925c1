#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle, in UI units (y up).
//
// The anchors are two normalised points of the parent's rectangle (equal: a point; apart: the
// element stretches with the parent). `sizeDelta` is the element's size beyond the anchors'
// span (its plain size when the anchors meet), `pivot` the element's own normalised point that
// `anchoredPosition` places relative to the anchors. The object's Transform local position
// (x, y) is added on top, and its local scale and rotation apply about the pivot when drawn;
// authored UI objects keep local position 0 and are placed with `anchoredPosition`.
class RectTransform : public Component {
  public:
    enum class AnchorPreset {
        BottomLeft,
        Bottom,
        BottomRight,
        Left,
        Center,
        Right,
        TopLeft,
        Top,
        TopRight,
        StretchHorizontal,  // full width, centred vertically
        StretchVertical,    // full height, centred horizontally
        Stretch             // the whole parent
    };

    // Authored.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    float AnchoredX() const { return anchoredPosition.x; }
    float AnchoredY() const { return anchoredPosition.y; }
    void SetAnchoredX(float x) { anchoredPosition.x = x; }
    void SetAnchoredY(float y) { anchoredPosition.y = y; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }
    float SizeDeltaX() const { return sizeDelta.x; }
    float SizeDeltaY() const { return sizeDelta.y; }
    void SetAnchorPreset(AnchorPreset preset);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // This element's rectangle inside `parent`, the parent's rectangle in the same space.
    UiRect RectIn(const UiRect& parent) const;
    // This element's rectangle in its canvas's space: the parents' rectangles are laid out from
    // the canvas down. For a screen canvas that space is the screen in UI units.
    UiRect CanvasRect() const;
    // The rectangle of what this element is laid out in: its parent element's, else its canvas's.
    UiRect ParentRect() const;
    // The nearest RectTransform above this one, or nullptr at the root of a UI tree.
    RectTransform* ParentRectTransform() const;
    // Moves the element (through anchoredPosition) so that its pivot lands on `point`, given in
    // the same space as CanvasRect.
    void PlacePivotAt(Vec2 point);
};

}  // namespace engine
