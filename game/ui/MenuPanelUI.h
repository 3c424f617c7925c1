#pragma once

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/scene/GameObject.h"
#include "game/core/Singleton.h"

namespace Stovenic::UI {

// The initial, pause and game-over menus. The operations are class-wide and reach the one
// instance in the scene. A menu counts as open while its object is active.
class MenuPanelUI : public Tamberlo::Core::Singleton<MenuPanelUI> {
  public:
    using ButtonPressed = engine::Event<>;

    static inline ButtonPressed OnResumeButton;
    static inline ButtonPressed OnRestartButton;
    static inline ButtonPressed OnQuitButton;

    // Authored.
    engine::Handle<engine::GameObject> initialMenu;
    engine::Handle<engine::GameObject> pauseMenu;
    engine::Handle<engine::GameObject> gameOverMenu;

    static void InitialMenuSetActive(bool active);
    // Opens the pause menu and freezes game time, or closes it and lets time run again.
    static void PauseUnpause();
    // Opens the game-over menu (closing the pause menu first) and freezes game time, or closes it.
    static void GameOverMenu();

  protected:
    void OnCreate() override;

  private:
    static bool IsOpen(const engine::Handle<engine::GameObject>& menu);
    static void SetMenuActive(const engine::Handle<engine::GameObject>& menu, bool active);
    void Open(const engine::Handle<engine::GameObject>& menu);
    void Close(const engine::Handle<engine::GameObject>& menu);
};

}  // namespace Stovenic::UI
