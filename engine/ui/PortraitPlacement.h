#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A second placement of a screen element for screens taller than wide: what it sets replaces
// the RectTransform's authored anchors, pivot, position and size while the screen is upright,
// and the authored ones come back when it is turned sideways. Fields left unset keep the
// authored value.
class PortraitPlacement : public Component {
  public:
    static constexpr Vec2 kUnset{-1e9f, -1e9f};

    // Authored.
    Vec2 anchorMin = kUnset;
    Vec2 anchorMax = kUnset;
    Vec2 pivot = kUnset;
    Vec2 anchoredPosition = kUnset;
    Vec2 sizeDelta = kUnset;

    // Puts the element in its upright or its sideways place.
    void Apply(bool portrait);

  private:
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    static Placement Read(const RectTransform& rect);
    static void Write(RectTransform& rect, const Placement& placement);

    Placement landscape_{};
    bool captured_ = false;
    bool portrait_ = false;
};

}  // namespace engine
