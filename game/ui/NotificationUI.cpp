/*
 * Puts a message with a coloured outline on the label found in OnCreate, announces it through
 * OnNotificationShown and blanks the label after the delay, all in one coroutine.
 */
#include "game/ui/NotificationUI.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/TaskScheduler.h"

namespace Stovenic::UI {

void NotificationUI::OnCreate() {
    _text = GetComponentInChildren<engine::TextLabel>(true);
    if (!_text)
        engine::Log::ErrorAt(gameObject(),
                             "[NotificationUI] Needs a TextLabel on its object or a child");
}

engine::Task NotificationUI::DisplayCenterNotificationAsync(std::string textToDisplay,
                                                            engine::Color outlineColor,
                                                            float timeToDisplayInSeconds) {
    if (engine::TextLabel* label = _text.Get()) {
        label->SetText(textToDisplay);
        label->SetOutlineColor(outlineColor);
    }
    // Raised even when there is no label, so listeners still hear of the message.
    OnNotificationShown.Raise(textToDisplay);
    // Real time, cut to whole milliseconds: pausing the game does not hold the message.
    co_await engine::Delay{static_cast<int>(timeToDisplayInSeconds * 1000.0f)};
    // The label is looked up again because it may have been destroyed during the delay, and a
    // pointer from before would dangle.
    if (engine::TextLabel* label = _text.Get()) label->SetText("");
}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::NotificationUI, "NotificationUI") {}
