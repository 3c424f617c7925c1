#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// The one centre-screen message of the game, reached without an instance.
class NotificationUI : public engine::Component {
  public:
    // Shows the text with the given outline colour for that many seconds of real time, clears
    // it, and completes only then.
    static engine::Task DisplayCenterNotificationAsync(std::string textToDisplay,
                                                       engine::Color outlineColor,
                                                       float timeToDisplayInSeconds);

  protected:
    void OnCreate() override;

  private:
    static inline engine::Handle<engine::TextLabel> _text;
};

}  // namespace Stovenic::UI
