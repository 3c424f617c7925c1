#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades and locks a whole UI subtree: the alpha multiplies into every element below, and a
// group that is not interactable makes the buttons and sliders below ignore input.
class CanvasGroup : public Component {
  public:
    // Authored.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The product of the alphas of every enabled group on the object and its ancestors.
    static float HierarchyAlpha(const GameObject& object);
    // False when an enabled group on the object or an ancestor is not interactable or does not
    // take touches.
    static bool HierarchyInteractable(const GameObject& object);
};

}  // namespace engine
