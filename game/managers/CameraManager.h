#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/player/InputController.h"

namespace Stovenic::Managers {

// Chooses what the player sees: the camera of the first or the second avatar, or the menu's
// dolly camera. After every switch exactly one of them is on.
class CameraManager : public engine::Component {
  public:
    using PlayerControllerIndex = Player::InputController::PlayerControllerIndex;

    // Authored.
    engine::Handle<engine::VirtualCamera> virtualCamera1;
    engine::Handle<engine::VirtualCamera> virtualCamera2;
    engine::Handle<engine::VirtualCamera> dollyCamera;
    engine::Handle<engine::Transform> dollyCameraTarget;

    void SwitchDollyCamera();
    void FocusFirstPlayer();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SwitchFocus(PlayerControllerIndex playerControllerIndex);
    void HandleSwitchPlayerController(PlayerControllerIndex playerControllerIndex);

    PlayerControllerIndex _lastActivatedPlayerController = PlayerControllerIndex::None;
};

}  // namespace Stovenic::Managers
