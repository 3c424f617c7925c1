#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class PlayerInput;

// A named set of actions ("PlayerControls", "MenuControls"). Only the current map of a player
// input fires, and only while it is enabled. Action addresses stay valid for the map's life.
class InputActionMap {
  public:
    InputActionMap(PlayerInput& owner, std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    PlayerInput& Owner() const { return owner_; }

    bool Enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }

    // The action with this name, or nullptr (no log line; PlayerInput::FindAction reports).
    InputAction* FindAction(std::string_view name) const;
    InputAction& AddAction(std::string name, std::vector<std::string> bindings = {});
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

  private:
    PlayerInput& owner_;
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
