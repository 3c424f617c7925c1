#include "game/player/InputController.h"

#include "engine/input/InputActionMap.h"
#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"

namespace Stovenic::Player {

// --- Action maps --------------------------------------------------------------------------

void InputController::EnableGameplayControls() {
    engine::Log::Info("[InputController] Enable GamePlayControls");
    SwitchActionMap(ActionMapGameplay, &InputController::UnsubscribeMenuActions,
                    &InputController::SubscribePlayerActions);
}

void InputController::EnableMenuControls() {
    engine::Log::Info("[InputController] Enable MenuControls");
    SwitchActionMap(ActionMapMenu, &InputController::UnsubscribePlayerActions,
                    &InputController::SubscribeMenuActions);
}

void InputController::SwitchActionMap(const char* mapName, void (InputController::*unsubscribe)(),
                                      void (InputController::*subscribe)()) {
    (this->*unsubscribe)();
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    if (engine::InputActionMap* current = input->CurrentActionMap()) current->Disable();
    input->SwitchCurrentActionMap(mapName);
    (this->*subscribe)();
    if (engine::InputActionMap* current = input->CurrentActionMap()) current->Enable();
}

void InputController::SubscribePlayerActions() {
    if (_hasSubscribedPlayerActions) return;
    _hasSubscribedPlayerActions = true;
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    _switchAvatarAction = input->FindAction("SwitchAvatar");
    _startAtPlayerAction = input->FindAction("Start@Player");
    if (_startAtPlayerAction)
        _startAtPlayerAction->performed.Add<&InputController::HandleStartAtPLayer>(this);
    if (_switchAvatarAction)
        _switchAvatarAction->performed.Add<&InputController::HandleSwitchAvatar>(this);
}

void InputController::UnsubscribePlayerActions() {
    if (!_hasSubscribedPlayerActions) return;
    _hasSubscribedPlayerActions = false;
    if (!playerInput.Get()) return;  // the actions went with their player input
    if (_startAtPlayerAction)
        _startAtPlayerAction->performed.Remove<&InputController::HandleStartAtPLayer>(this);
    if (_switchAvatarAction)
        _switchAvatarAction->performed.Remove<&InputController::HandleSwitchAvatar>(this);
}

void InputController::SubscribeMenuActions() {
    if (_hasSubscribedMenuActions) return;
    _hasSubscribedMenuActions = true;
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    _startAtMenuAction = input->FindAction("Start@Menu");
    if (_startAtMenuAction)
        _startAtMenuAction->performed.Add<&InputController::HandleStartAtMenu>(this);
}

void InputController::UnsubscribeMenuActions() {
    if (!_hasSubscribedMenuActions) return;
    _hasSubscribedMenuActions = false;
    if (!playerInput.Get()) return;
    if (_startAtMenuAction)
        _startAtMenuAction->performed.Remove<&InputController::HandleStartAtMenu>(this);
}

// --- Avatars ------------------------------------------------------------------------------

void InputController::EnableFirstPlayerController() {
    if (PlayerController* second = playerController2.Get()) second->DeactivatePlayer();
    if (PlayerController* first = playerController1.Get()) first->ActivatePlayer();
    _isFirstPlayerControllerActive = true;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::First);
}

void InputController::EnableSecondPlayerController() {
    if (PlayerController* first = playerController1.Get()) first->DeactivatePlayer();
    if (PlayerController* second = playerController2.Get()) second->ActivatePlayer();
    _isFirstPlayerControllerActive = false;
    OnSwitchPlayerController.Raise(PlayerControllerIndex::Second);
}

void InputController::DisableAllPlayerControllers() {
    if (PlayerController* first = playerController1.Get()) first->DeactivatePlayer();
    if (PlayerController* second = playerController2.Get()) second->DeactivatePlayer();
    _isFirstPlayerControllerActive = false;
    UnsubscribePlayerActions();
}

void InputController::TogglePlayerController() {
    if (_isFirstPlayerControllerActive)
        EnableSecondPlayerController();
    else
        EnableFirstPlayerController();
}

void InputController::HandleSwitchAvatar(const engine::CallbackContext&) { HandleSwitchAvater(); }

void InputController::HandleSwitchAvater() {
    TogglePlayerController();
    engine::Log::Info("Player Changes");
}

// --- Start buttons ------------------------------------------------------------------------

void InputController::HandleStartAtPLayer(const engine::CallbackContext&) {
    OnStartPressedAtPlayer.Raise();
}

void InputController::HandleStartAtMenu(const engine::CallbackContext&) {
    OnStartPressedAtMenu.Raise();
}

void InputController::OnStartMenu() { OnStartPressedAtMenu.Raise(); }

void InputController::Action(const engine::CallbackContext&) { engine::Log::Info("Action"); }

// --- Devices ------------------------------------------------------------------------------

void InputController::OnEnable() { SubscribeInputEvents(); }

void InputController::OnDisable() { UnsubscribeInputEvents(); }

void InputController::OnDestroy() {
    // The player input may live on elsewhere: its actions must not call a controller that is gone.
    UnsubscribePlayerActions();
    UnsubscribeMenuActions();
}

void InputController::SubscribeInputEvents() {
    engine::PlayerInput* input = playerInput.Get();
    if (!input) return;
    input->OnDeviceLost.Add<&InputController::HandleDeviceLost>(this);
    input->OnDeviceRegained.Add<&InputController::HandleDeviceRegained>(this);
    input->OnControlsChanged.Add<&InputController::HandleControlsChanged>(this);
    _notifyingInput = input;
}

void InputController::UnsubscribeInputEvents() {
    engine::PlayerInput* input = _notifyingInput.Get();
    _notifyingInput = nullptr;
    if (!input) return;
    input->OnDeviceLost.Remove<&InputController::HandleDeviceLost>(this);
    input->OnDeviceRegained.Remove<&InputController::HandleDeviceRegained>(this);
    input->OnControlsChanged.Remove<&InputController::HandleControlsChanged>(this);
}

void InputController::HandleDeviceLost(engine::PlayerInput&) { engine::Log::Info("Device Lost"); }

void InputController::HandleDeviceRegained(engine::PlayerInput&) {
    engine::Log::Info("Device Regained");
}

void InputController::HandleControlsChanged(engine::PlayerInput&) {
    const engine::PlayerInput* input = playerInput.Get();
    engine::Log::Info("ControlsChanged ", input ? input->CurrentControlScheme() : std::string());
}

}  // namespace Stovenic::Player

using Stovenic::Player::InputController;

STOVENIC_REGISTER_COMPONENT(InputController, "InputController") {
    t.Field("playerInput", &InputController::playerInput);
    t.Field("playerController1", &InputController::playerController1);
    t.Field("playerController2", &InputController::playerController2);
}

STOVENIC_REGISTER_OPERATION(Stovenic::Player::InputController, HandleSwitchAvater);
STOVENIC_REGISTER_OPERATION(Stovenic::Player::InputController, OnStartMenu);
