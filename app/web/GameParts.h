#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Scene;
class World;
}  // namespace engine
namespace Stovenic::Managers {
class GameManager;
}
namespace Stovenic::Player {
class InputController;
class PlayerController;
}  // namespace Stovenic::Player
namespace Stovenic::UI {
class MenuPanelUI;
}

namespace web {

// The parts of the game the browser front end talks to, found once after every scene load:
// the game manager, the input controller with its two chefs, and the menus.
class GameParts {
  public:
    explicit GameParts(engine::World& world) : world_(world) {}

    void Find(const engine::Scene& scene);

    Stovenic::Managers::GameManager* Manager() const { return manager_.Get(); }
    Stovenic::Player::InputController* Input() const { return input_.Get(); }
    Stovenic::UI::MenuPanelUI* Menus() const { return menus_.Get(); }

    // The chef in control, or nullptr (at the menus, before "GO", after time over).
    Stovenic::Player::PlayerController* ActiveChef() const;
    // 1 or 2 for the chef in control, 0 for none.
    int ActiveChefIndex() const;
    // The chef of an index from 1 to 4; null for one the level does not have.
    Stovenic::Player::PlayerController* Chef(int index) const;

    bool InitialMenuOpen() const;
    bool PauseMenuOpen() const;
    bool GameOverMenuOpen() const;
    bool AnyMenuOpen() const { return InitialMenuOpen() || PauseMenuOpen() || GameOverMenuOpen(); }
    // The gameplay action map is current: the chefs take orders.
    bool GameplayControls() const;
    // The house interstitial covers the screen.
    bool InterstitialShowing() const;
    // Closes the showing interstitial (a tap, a key or a pad button does); false when none shows.
    bool CloseInterstitial() const;
    // A menu control has the selection: the arrows, the d-pad and Enter work the menu.
    bool MenuHasSelection() const;

  private:
    engine::World& world_;
    engine::Handle<Stovenic::Managers::GameManager> manager_;
    engine::Handle<Stovenic::Player::InputController> input_;
    engine::Handle<Stovenic::UI::MenuPanelUI> menus_;
};

}  // namespace web
