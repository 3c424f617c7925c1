#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// The level's time left as minutes and seconds. The panel is hidden until the level starts and
// fades out when the time is over.
class CountdownUI : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::TextLabel> text;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleCountdownTick(int timeRemaining);
    void HandleLevelStart();
    void HandleTimeOver();
    void FadeTo(float alpha);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

}  // namespace Stovenic::UI
