#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ui/LevelButton.h"

namespace Stovenic::UI {

// The campaign's kitchens, shown after the title: each level with its stars and best score. The
// first level is open from the start; every other opens once the level before it has a star.
// Choosing this scene's own level plays it at once; choosing another loads that level's scene,
// which then skips its title and starts. A game over records the stars and the best score in
// the stored settings and shows the game-over menu's Next button when the next level is open;
// Next plays it, and Restart plays the same level again without the title.
//
// The level select is a front end's choice (the desktop and the browser keep the player's
// progress): while it is off, the title's start plays the scene's own level, as the simulator
// and the tests expect of a kitchen.
class LevelSelectUI : public engine::Component {
  public:
    // Authored.
    engine::Handle<engine::GameObject> levelMenu;
    engine::Handle<engine::GameObject> nextButton;  // the game-over menu's Next
    std::vector<std::string> scenes;                // the campaign, in playing order
    std::vector<std::string> titles;                // the levels' names, one a scene
    std::vector<engine::Handle<LevelButton>> buttons;

    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static bool Enabled() { return _enabled; }
    // The level select of the loaded scene, or nullptr.
    static LevelSelectUI* Current() { return _current.Get(); }
    // Asked of the next scene load: true once after a level was chosen, Next or Restart.
    static bool TakePlayAtOnce();

    bool IsOpen() const;
    void Open();
    // Plays the level at `level` (from 0); false, and nothing happens, when it is locked.
    bool Choose(int level);
    // The start action while the level select is open: the selected level's button, or else
    // the level shown first.
    void ChooseSelected();
    // True once this scene's own level was chosen.
    bool ChoseThisScene() const { return _choseThisScene; }

    int IndexOf(std::string_view scene) const;
    bool IsOpenLevel(int level) const;
    // The level shown first: this scene's own when it is open, else the furthest open one.
    int FirstShown() const;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HandleGameOver(int score, int stars);
    void HandleNextButton();
    void HandleRestartButton();
    void ShowLevels();
    const std::string& SceneName() const;
    bool Play(int level);

    static inline engine::Handle<LevelSelectUI> _current;
    static inline bool _enabled = false;
    static inline bool _playAtOnce = false;
    bool _choseThisScene = false;
};

}  // namespace Stovenic::UI
