#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The base of UI controls that take the selection focus and input (buttons, sliders).
class Selectable : public Component {
  public:
    bool interactable = true;  // authored

    // Interactable, active and enabled, and not locked by a canvas group above.
    bool IsInteractable() const;
};

}  // namespace engine
