#include "game/ui/NotificationUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/TaskScheduler.h"

namespace Stovenic::UI {

void NotificationUI::OnCreate() { _text = GetComponentInChildren<engine::TextLabel>(true); }

engine::Task NotificationUI::DisplayCenterNotificationAsync(std::string textToDisplay,
                                                            engine::Color outlineColor,
                                                            float timeToDisplayInSeconds) {
    if (engine::TextLabel* label = _text.Get()) {
        label->SetText(textToDisplay);
        label->SetOutlineColor(outlineColor);
    }
    co_await engine::Delay{static_cast<int>(timeToDisplayInSeconds * 1000.0f)};
    if (engine::TextLabel* label = _text.Get()) label->SetText("");
}

}  // namespace Stovenic::UI

STOVENIC_REGISTER_COMPONENT(Stovenic::UI::NotificationUI, "NotificationUI") {}
