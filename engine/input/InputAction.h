#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/input/CallbackContext.h"

namespace engine {

class InputActionMap;

// A named action of an action map ("Dash", "Start@Menu") with the control paths that trigger it.
// `performed` is raised in the input step of the frame, only while the action's map is the
// current map of its player input and enabled.
class InputAction {
  public:
    InputAction(InputActionMap& map, std::string name, std::vector<std::string> bindings);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    InputActionMap& ActionMap() const { return map_; }
    const std::vector<std::string>& Bindings() const { return bindings_; }
    bool HasBinding(std::string_view controlPath) const;
    void AddBinding(std::string controlPath);

    // True while the action can fire: its map is current and enabled and its player input is
    // enabled.
    bool Enabled() const;

    Event<const CallbackContext&> performed;

  private:
    InputActionMap& map_;
    std::string name_;
    std::vector<std::string> bindings_;
};

}  // namespace engine
