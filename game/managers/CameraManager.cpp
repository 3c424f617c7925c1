#include "game/managers/CameraManager.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace Stovenic::Managers {

namespace {

// A camera is switched on and off with its object.
template <typename T>
void Switch(const engine::Handle<T>& target, bool on) {
    if (T* t = target.Get()) t->gameObject()->SetActive(on);
}

}  // namespace

void CameraManager::OnEnable() {
    Player::InputController::OnSwitchPlayerController
        .Add<&CameraManager::HandleSwitchPlayerController>(this);
}

void CameraManager::OnDisable() {
    Player::InputController::OnSwitchPlayerController
        .Remove<&CameraManager::HandleSwitchPlayerController>(this);
}

void CameraManager::SwitchDollyCamera() {
    _lastActivatedPlayerController = PlayerControllerIndex::None;
    Switch(virtualCamera1, false);
    Switch(virtualCamera2, false);
    Switch(dollyCamera, true);
    Switch(dollyCameraTarget, true);
}

void CameraManager::FocusFirstPlayer() { SwitchFocus(PlayerControllerIndex::First); }

void CameraManager::HandleSwitchPlayerController(PlayerControllerIndex playerControllerIndex) {
    SwitchFocus(playerControllerIndex);
}

void CameraManager::SwitchFocus(PlayerControllerIndex playerControllerIndex) {
    Switch(dollyCamera, false);
    Switch(dollyCameraTarget, false);
    switch (playerControllerIndex) {
        case PlayerControllerIndex::Second:
            Switch(virtualCamera1, false);
            Switch(virtualCamera2, true);
            break;
        case PlayerControllerIndex::First:
            Switch(virtualCamera1, true);
            Switch(virtualCamera2, false);
            break;
        default:
            engine::Log::WarningAt(gameObject(),
                                   "[CameraManager] Unexpected player controller index");
            break;
    }
    _lastActivatedPlayerController = playerControllerIndex;
}

}  // namespace Stovenic::Managers

using Stovenic::Managers::CameraManager;

STOVENIC_REGISTER_COMPONENT(CameraManager, "CameraManager") {
    t.Field("virtualCamera1", &CameraManager::virtualCamera1);
    t.Field("virtualCamera2", &CameraManager::virtualCamera2);
    t.Field("dollyCamera", &CameraManager::dollyCamera);
    t.Field("dollyCameraTarget", &CameraManager::dollyCameraTarget);
}
