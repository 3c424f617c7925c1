#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// The one centre-screen message of the game, reached without an instance.
class NotificationUI : public engine::Component {
  public:
    using NotificationShown = engine::Event<std::string_view>;

    // Raised with the text each time a message appears (tools and traces follow it).
    static inline NotificationShown OnNotificationShown;

    // Shows the text with the given outline colour for that many seconds of real time, clears
    // it, and completes only then. The fill colour stays as authored.
    static engine::Task DisplayCenterNotificationAsync(std::string textToDisplay,
                                                       engine::Color outlineColor,
                                                       float timeToDisplayInSeconds);

  protected:
    void OnCreate() override;

  private:
    // One notification is expected in the scene; the last one created owns the label.
    static inline engine::Handle<engine::TextLabel> _text;
};

}  // namespace Stovenic::UI
