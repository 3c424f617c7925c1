#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

// Binds the button on its own object to a public operation without arguments of another scene
// object: a click calls `operation` on `target` through the OperationRegistry, the same way a
// script's `call OBJECT.OPERATION` does. An object may carry several of these to run several
// operations on one click, in component order.
class OperationButton : public Component {
  public:
    // Authored.
    Handle<GameObject> target;  // whose operation a click calls
    std::string operation;      // the operation's registered name

    // Calls the operation now. False, with a warning, when the target is gone or has no such
    // operation any more.
    bool Invoke();

  protected:
    // A binding that cannot work (no button here, no target, an operation the target lacks) is
    // an authoring fault and is reported once, here.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleClick();

    Handle<Button> subscribed_;  // whose OnClick the handler was added to
};

}  // namespace engine
