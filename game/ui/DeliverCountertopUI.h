#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/model/Order.h"

namespace Stovenic::UI {

// The floating text over the delivery counter: "NEEDS PLATE!" when a bare ingredient is handed
// in, the tip when a delivered plate earned one. Each message rises and fades out.
class DeliverCountertopUI : public engine::Component {
  public:
    // Authored.
    engine::Color positiveColorBase = engine::Color::White();
    engine::Color positiveColorOutline = engine::Color::Black();
    engine::Color negativeColorBase = engine::Color::White();
    engine::Color negativeColorOutline = engine::Color::Black();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleOrderDelivered(Model::Order* order, int tip);
    void HandlePlateMissing();
    void ScrollAndFadeText(std::string_view textToDisplay, engine::Color baseColor,
                           engine::Color outlineColor, float timeToDisplayInSeconds);

    // One feedback text is expected in the scene; the last one created owns it.
    static inline engine::Handle<engine::TextLabel> _text;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Stovenic::UI
