#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control. Listeners subscribe to OnClick; RemoveAllListeners drops every listener
// that code attached.
class Button : public Selectable {
  public:
    Event<> OnClick;

    // A press from a touch, the mouse or the selection's submit: raises OnClick when the
    // button is interactable. True when it was.
    bool Click();
    void RemoveAllListeners() { OnClick.Clear(); }
};

}  // namespace engine
