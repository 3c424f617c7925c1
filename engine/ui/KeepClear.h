#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Marks a screen element (a HUD panel, an on-screen button) that the kitchen is never drawn
// under: the clear area of the screen leaves its rectangle out. While the element is hidden it
// still counts when `whileHidden` is set (on-screen controls that come and go keep their room,
// so the picture does not jump when they appear); disabling the component takes it out.
class KeepClear : public Component {
  public:
    // Authored.
    bool whileHidden = false;

    // Whether the element takes room now.
    bool Counts() const;
    // Its rectangle in screen pixels; false when it is not on a screen canvas.
    bool ScreenRect(UiRect& out) const;
};

}  // namespace engine
