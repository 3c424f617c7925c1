/*
 * Raises OnClick if the button is interactable, and registers the component with its Selectable
 * base.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Button, "Button") { t.Base<engine::Selectable>(); }
