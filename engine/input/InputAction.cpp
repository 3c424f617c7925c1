/*
 * Keeps an action's control paths and works out whether it can fire from the state of its map and
 * player input.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"

namespace engine {

InputAction::InputAction(InputActionMap& map, std::string name, std::vector<std::string> bindings)
    : map_(map), name_(std::move(name)), bindings_(std::move(bindings)) {}

bool InputAction::HasBinding(std::string_view controlPath) const {
    return std::find(bindings_.begin(), bindings_.end(), controlPath) != bindings_.end();
}

// A path already in the list is dropped.
void InputAction::AddBinding(std::string controlPath) {
    if (!HasBinding(controlPath)) bindings_.push_back(std::move(controlPath));
}

// A map can be enabled without being current, so both are checked.
bool InputAction::Enabled() const {
    PlayerInput& owner = map_.Owner();
    return map_.Enabled() && owner.CurrentActionMap() == &map_ && owner.IsActiveAndEnabled();
}

}  // namespace engine
