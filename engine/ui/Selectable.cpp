/*
 * Decides whether a UI control may take focus and input, and registers the authored flag, so types
 * derived from it inherit both.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && !IsDestroyed() && IsActiveAndEnabled() &&
           CanvasGroup::HierarchyInteractable(*gameObject());
}

}  // namespace engine

STOVENIC_REGISTER_ABSTRACT(engine::Selectable, "Selectable") {
    t.Field("interactable", &engine::Selectable::interactable);
}
