/*
 * Connects a button's click to a named operation on another object. OnCreate only reports bindings
 * that cannot work; OnEnable and OnDisable add and remove the click handler. A click runs Invoke,
 * which resolves the target and the operation again each time.
 */
#include "engine/ui/OperationButton.h"

#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void OperationButton::OnCreate() {
    if (!GetComponent<Button>())
        Log::ErrorAt(gameObject(), "[OperationButton] Needs a Button on its own object");
    const GameObject* go = target.Get();
    if (!go) {
        Log::ErrorAt(gameObject(), "[OperationButton] No target for \"", operation, "\"");
        // The operation check below needs the target.
        return;
    }
    if (!OperationRegistry::FindTarget(*go, operation))
        Log::ErrorAt(gameObject(), "[OperationButton] ", go->Name(), " has no operation \"",
                     operation, "\"");
}

void OperationButton::OnEnable() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    button->OnClick.Add<&OperationButton::HandleClick>(this);
    // Remembered so that OnDisable removes the handler from the very button it was added to.
    subscribed_ = button;
}

void OperationButton::OnDisable() {
    Button* button = subscribed_.Get();
    subscribed_ = nullptr;
    // Null when OnEnable found no button to subscribe to.
    if (button) button->OnClick.Remove<&OperationButton::HandleClick>(this);
}

void OperationButton::HandleClick() { Invoke(); }

bool OperationButton::Invoke() {
    GameObject* go = target.Get();
    // Checked on each call, because the target can disappear after OnCreate has passed it.
    if (!go) {
        Log::WarningAt(gameObject(), "[OperationButton] The target of \"", operation, "\" is gone");
        return false;
    }
    if (OperationRegistry::Call(*go, operation)) return true;
    Log::WarningAt(gameObject(), "[OperationButton] ", go->Name(), " has no operation \"",
                   operation, "\"");
    return false;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::OperationButton, "OperationButton") {
    t.Required("target", &engine::OperationButton::target);
    t.Field("operation", &engine::OperationButton::operation);
}
