#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

namespace Stovenic::UI {

// The initial, pause and game-over menus. The operations are class-wide and reach the one
// instance in the scene. A menu counts as open while its object is active. The pause and
// game-over menus freeze the game while they are open; a closed menu vanishes at once, and the
// game moves again when its fade-out has ended.
class MenuPanelUI : public Tamberlo::Core::Singleton<MenuPanelUI> {
  public:
    using ButtonPressed = engine::Event<>;
    using GameOver = engine::Event<int, int>;

    static inline ButtonPressed OnResumeButton;
    static inline ButtonPressed OnRestartButton;  // after the game-over menu was toggled
    static inline ButtonPressed OnQuitButton;
    static inline ButtonPressed OnNextButton;  // after the game-over menu was closed
    // Raised when the game-over menu opens: the final score and the stars it earned.
    static inline GameOver OnGameOver;

    // Authored.
    engine::Handle<engine::GameObject> initialMenu;
    engine::Handle<engine::GameObject> pauseMenu;
    engine::Handle<engine::GameObject> gameOverMenu;
    engine::Handle<engine::GameObject> firstSelectedPauseMenu;
    engine::Handle<engine::GameObject> firstSelectedGameOverMenu;
    engine::Handle<engine::Button> resumeButton_Pause;
    engine::Handle<engine::Button> restartButton_Pause;
    engine::Handle<engine::Button> quitButton_Pause;
    engine::Handle<engine::Button> restartButton_GameOver;
    engine::Handle<engine::Button> quitButton_GameOver;
    engine::Handle<engine::Button> nextButton_GameOver;  // optional: the campaign's next level
    engine::Handle<engine::Image> star1;
    engine::Handle<engine::Image> star2;
    engine::Handle<engine::Image> star3;
    engine::Handle<engine::TextLabel> scoreStar1Text;
    engine::Handle<engine::TextLabel> scoreStar2Text;
    engine::Handle<engine::TextLabel> scoreStar3Text;
    engine::Handle<engine::TextLabel> scoreText;

    // Showing fades the initial menu in over 2 s; hiding is immediate.
    static void InitialMenuSetActive(bool active);
    // Opens the pause menu and freezes game time, or closes it; time runs again when the
    // fade-out ends.
    static void PauseUnpause();
    // Opens the game-over menu (closing the pause menu first) with the stars for the current
    // score and freezes game time, or closes it like the pause menu.
    static void GameOverMenu();
    // The initial, pause or game-over menu is open.
    static bool AnyMenuOpen();
    static bool InitialMenuOpen();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class FreezingMenu : std::uint8_t { Pause, GameOver };

    static void HandleResumeButton();
    static void HandleRestartButton();
    static void HandleQuitButton();
    static void HandleNextButton();
    static void UpdateStars();
    void AddButtonListeners();
    void RemoveButtonListeners();

    static bool IsOpen(const engine::Handle<engine::GameObject>& menu);
    static void SetMenuActive(const engine::Handle<engine::GameObject>& menu, bool active);
    const engine::Handle<engine::GameObject>& MenuObject(FreezingMenu menu) const;
    engine::CanvasGroup* MenuCanvasGroup(FreezingMenu menu) const;
    std::uint32_t& Toggles(FreezingMenu menu);
    void Open(FreezingMenu menu);
    void Close(FreezingMenu menu);
    void FinishClosing(FreezingMenu menu, std::uint32_t toggle);
    void RevealStars(int stars);

    engine::Handle<engine::CanvasGroup> _initalMenuCanvasGroup;
    engine::Handle<engine::CanvasGroup> _pauseMenuCanvasGroup;
    engine::Handle<engine::CanvasGroup> _gameOverMenuCanvasGroup;
    // Counts every opening and closing, so that a fade-out's end can tell whether the menu was
    // toggled again since.
    std::uint32_t _pauseMenuToggles = 0;
    std::uint32_t _gameOverMenuToggles = 0;
};

}  // namespace Stovenic::UI
