#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// The score, and every change of it popping up next to it, then rising and fading out. A gain
// and a loss each have their colour pair. Hidden until the level starts; fades out at time over.
class ScoreUI : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::TextLabel> scoreBaseText;
    engine::Handle<engine::TextLabel> scoreAnimatedText;
    engine::Handle<engine::CanvasGroup> scoreAnimatedCanvasGroup;
    engine::Color positiveColorOutline = engine::Color::White();
    engine::Color positiveColorBase = engine::Color::White();
    engine::Color negativeColorOutline = engine::Color::White();
    engine::Color negativeColorBase = engine::Color::White();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleScoreUpdate(int score, int delta);
    void HandleLevelStart();
    void HandleTimeOver();
    void FadeTo(float alpha);
    void ScrollAndFadeText(std::string_view textToDisplay, engine::Color baseColor,
                           engine::Color outlineColor, float timeToDisplayInSeconds);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Vec3 _initialAnimatedTextLocalPosition{};
};

}  // namespace Stovenic::UI
