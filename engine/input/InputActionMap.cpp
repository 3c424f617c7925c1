/*
 * Stores a map's actions in the order added and finds them by name with a linear search.
 */
#include "engine/input/InputActionMap.h"

namespace engine {

InputActionMap::InputActionMap(PlayerInput& owner, std::string name)
    : owner_(owner), name_(std::move(name)) {}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_)
        if (action->Name() == name) return action.get();
    return nullptr;
}

InputAction& InputActionMap::AddAction(std::string name, std::vector<std::string> bindings) {
    // Each action is its own heap object, so its address survives growth of the vector.
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), std::move(bindings)));
    return *actions_.back();
}

}  // namespace engine
