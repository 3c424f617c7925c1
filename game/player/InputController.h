#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Component.h"

namespace Stovenic::Player {

// Owns the scene's player input: switches between the gameplay and the menu action maps, keeps
// which avatar is in control, and forwards each map's start button as a callback.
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

    static inline SwitchPlayerController OnSwitchPlayerController;  // the active avatar changed
    StartPressed OnStartPressedAtMenu;
    StartPressed OnStartPressedAtPlayer;

    // Authored.
    engine::Handle<engine::PlayerInput> playerInput;

    bool _isFirstPlayerControllerActive = false;

    void EnableMenuControls();
    void EnableGameplayControls();
    void EnableFirstPlayerController();
    void DisableAllPlayerControllers();

    // For an on-screen start button in the menu.
    void OnStartMenu();

  private:
    void SwitchActionMap(const char* mapName);
};

}  // namespace Stovenic::Player
