#include "game/player/InputController.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Stovenic::Player {

void InputController::EnableMenuControls() {
    engine::Log::Info("[InputController] Enable MenuControls");
    SwitchActionMap(ActionMapMenu);
}

void InputController::EnableGameplayControls() {
    engine::Log::Info("[InputController] Enable GamePlayControls");
    SwitchActionMap(ActionMapGameplay);
}

void InputController::EnableFirstPlayerController() {
    _isFirstPlayerControllerActive = true;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::First);
}

void InputController::DisableAllPlayerControllers() { _isFirstPlayerControllerActive = false; }

void InputController::OnStartMenu() { OnStartPressedAtMenu.Raise(); }

void InputController::SwitchActionMap(const char* mapName) {
    if (engine::PlayerInput* input = playerInput.Get()) input->SwitchCurrentActionMap(mapName);
}

}  // namespace Stovenic::Player

using Stovenic::Player::InputController;

STOVENIC_REGISTER_COMPONENT(InputController, "InputController") {
    t.Field("playerInput", &InputController::playerInput);
}
