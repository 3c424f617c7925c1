#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/input/CallbackContext.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Component.h"
#include "game/player/PlayerController.h"

namespace Stovenic::Player {

// Owns the scene's player input: switches between the gameplay and the menu action maps, keeps
// which avatar is in control, switches avatars on request, and forwards each map's start button
// as a callback.
class InputController : public engine::Component {
  public:
    enum class PlayerControllerIndex : std::int32_t {
        None = 0,
        First = 1,
        Second = 2,
        Third = 3,
        Fourth = 4,
    };

    using SwitchPlayerController = engine::Event<PlayerControllerIndex>;
    using StartPressed = engine::Event<>;

    static constexpr const char* ActionMapGameplay = "PlayerControls";
    static constexpr const char* ActionMapMenu = "MenuControls";

    // Authored.
    engine::Handle<engine::PlayerInput> playerInput;
    engine::Handle<PlayerController> playerController1;
    engine::Handle<PlayerController> playerController2;

    // True while the first avatar is in control; the avatars read it every frame.
    bool _isFirstPlayerControllerActive = false;

    static inline SwitchPlayerController OnSwitchPlayerController;  // the active avatar changed
    StartPressed OnStartPressedAtMenu;
    StartPressed OnStartPressedAtPlayer;

    // Called by the game flow.
    void EnableMenuControls();
    void EnableGameplayControls();
    void EnableFirstPlayerController();
    void DisableAllPlayerControllers();

    // On-screen controls.
    void HandleSwitchAvater();
    void OnStartMenu();
    void Action(const engine::CallbackContext& context);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void EnableSecondPlayerController();
    void TogglePlayerController();

    void SubscribePlayerActions();
    void UnsubscribePlayerActions();
    void SubscribeMenuActions();
    void UnsubscribeMenuActions();
    void SubscribeInputEvents();
    void UnsubscribeInputEvents();
    // Disables the current map, makes `mapName` current and enables it, with the map's handlers
    // moved over in between.
    void SwitchActionMap(const char* mapName, void (InputController::*unsubscribe)(),
                         void (InputController::*subscribe)());

    void HandleSwitchAvatar(const engine::CallbackContext& context);
    void HandleStartAtPLayer(const engine::CallbackContext& context);
    void HandleStartAtMenu(const engine::CallbackContext& context);
    void HandleDeviceLost(engine::PlayerInput& input);
    void HandleDeviceRegained(engine::PlayerInput& input);
    void HandleControlsChanged(engine::PlayerInput& input);

    // Owned by the player input's maps; touched only while playerInput is alive.
    engine::InputAction* _switchAvatarAction = nullptr;
    engine::InputAction* _startAtMenuAction = nullptr;
    engine::InputAction* _startAtPlayerAction = nullptr;
    bool _hasSubscribedPlayerActions = false;
    bool _hasSubscribedMenuActions = false;
    engine::Handle<engine::PlayerInput> _notifyingInput;  // where the device handlers were added
};

}  // namespace Stovenic::Player
