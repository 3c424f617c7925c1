#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Stovenic::UI {

// The settings panel, opened from the initial and the pause menu over them: sound, vibration and
// the left-handed touch layout, each switched by its button and kept in the stored settings. The
// left-handed layout mirrors the touch controls: the stick's zone goes right and the buttons
// along the bottom go left; controls at the top stay where they are.
class SettingsPanelUI : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> firstSelected;
    engine::Handle<engine::TextLabel> soundText;
    engine::Handle<engine::TextLabel> vibrationText;
    engine::Handle<engine::TextLabel> leftHandedText;
    engine::Handle<engine::RectTransform> touchControls;  // the touch controls' canvas

    // The panel of the scene's settings component is open.
    static bool IsOpen();
    bool Mirrored() const { return _mirrored; }

    // For on-screen buttons.
    void OpenSettings();
    void CloseSettings();
    void ToggleSound();
    void ToggleVibration();
    void ToggleLeftHanded();

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    void ShowValues();
    void ApplyTouchLayout();
    static void Mirror(engine::Transform& transform);

    bool _mirrored = false;
};

}  // namespace Stovenic::UI
