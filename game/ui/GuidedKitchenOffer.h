#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Stovenic::UI {

// Offers the guided first kitchen on the initial menu until the player has played or declined
// it: its panel shows while the initial menu is open. Starting the level instead declines it.
// A scene that is itself guided never offers it.
class GuidedKitchenOffer : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::CanvasGroup> panelGroup;  // fades with the menu's group below
    engine::Handle<engine::CanvasGroup> menuGroup;
    std::string guidedScene = "Guided";

    bool Offered() const { return _offered; }

    // For the on-screen button.
    void PlayGuidedKitchen();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    void HandleLevelStart();

    bool _offered = false;
};

}  // namespace Stovenic::UI
