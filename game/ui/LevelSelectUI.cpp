/*
 * Runs the campaign's level menu and carries the player's choice from one scene to the next. Which
 * levels are open is worked out from the stored stars each time it is asked, so no lock state is
 * cached. A choice either closes the menu, for this scene's own level, or raises a static flag and
 * loads another scene, where TakePlayAtOnce hands the flag on. Game over and Next arrive as static
 * MenuPanelUI events and find this scene's level by its name.
 */
#include "game/ui/LevelSelectUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/managers/CampaignProgress.h"
#include "game/ui/MenuPanelUI.h"

namespace Stovenic::UI {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

// Reads and clears the flag in one go, so one request serves one scene load. It is static because
// the instance that raised it goes away with its scene.
bool LevelSelectUI::TakePlayAtOnce() {
    const bool playAtOnce = _playAtOnce;
    _playAtOnce = false;
    return playAtOnce;
}

void LevelSelectUI::OnCreate() {
    _current = this;
    SetActive(levelMenu, false);
    SetActive(nextButton, false);
    if (titles.size() != scenes.size())
        engine::Log::WarningAt(gameObject(), "[LevelSelectUI] ", scenes.size(), " scenes but ",
                               titles.size(), " titles");
}

void LevelSelectUI::OnEnable() {
    MenuPanelUI::OnGameOver.Add<&LevelSelectUI::HandleGameOver>(this);
    MenuPanelUI::OnNextButton.Add<&LevelSelectUI::HandleNextButton>(this);
    MenuPanelUI::OnRestartButton.Add<&LevelSelectUI::HandleRestartButton>(this);
}

// The events are static and outlive this component, so each Add needs its Remove, or a later raise
// would reach a dead object.
void LevelSelectUI::OnDisable() {
    MenuPanelUI::OnGameOver.Remove<&LevelSelectUI::HandleGameOver>(this);
    MenuPanelUI::OnNextButton.Remove<&LevelSelectUI::HandleNextButton>(this);
    MenuPanelUI::OnRestartButton.Remove<&LevelSelectUI::HandleRestartButton>(this);
}

void LevelSelectUI::OnDestroy() {
    // Another scene's level select may have registered itself already, and its handle must survive
    // this one's end.
    if (_current.Get() == this) _current.Reset();
}

const std::string& LevelSelectUI::SceneName() const { return gameObject()->GetScene().Name(); }

int LevelSelectUI::IndexOf(std::string_view scene) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) return static_cast<int>(i);
    return -1;
}

// Level 0 needs only to exist; level n needs a star on n - 1. Out-of-range values, such as
// IndexOf's -1 or one past the last level, count as locked, and callers rely on that instead of
// checking bounds.
bool LevelSelectUI::IsOpenLevel(int level) const {
    if (level < 0 || level >= static_cast<int>(scenes.size())) return false;
    if (level == 0) return true;
    Managers::CampaignProgress progress(GetWorld().GetSettings());
    return progress.Stars(scenes[level - 1]) > 0;
}

int LevelSelectUI::FirstShown() const {
    const int own = IndexOf(SceneName());
    if (IsOpenLevel(own)) return own;
    // Climbs until the first locked level: with 2, 1 and 0 stars on levels 0 to 2, level 2 is open
    // and level 3 is not, so the result is 2. An empty campaign gives 0.
    int furthest = 0;
    while (IsOpenLevel(furthest + 1)) ++furthest;
    return furthest;
}

bool LevelSelectUI::IsOpen() const {
    const engine::GameObject* menu = levelMenu.Get();
    return menu && menu->ActiveInHierarchy();
}

void LevelSelectUI::Open() {
    engine::Log::Info("[LevelSelectUI] Open");
    _choseThisScene = false;
    SetActive(levelMenu, true);
    ShowLevels();
    const int first = FirstShown();
    engine::UiSystem& ui = GetWorld().Ui();
    ui.ClearSelection();
    if (first < static_cast<int>(buttons.size()))
        if (LevelButton* button = buttons[first].Get()) ui.SetSelected(button->gameObject());
}

void LevelSelectUI::ShowLevels() {
    Managers::CampaignProgress progress(GetWorld().GetSettings());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        LevelButton* button = buttons[i].Get();
        if (!button) continue;
        if (i >= scenes.size()) {
            button->gameObject()->SetActive(false);
            continue;
        }
        const std::string title =
            std::to_string(i + 1) + ". " + (i < titles.size() ? titles[i] : scenes[i]);
        std::string info;
        const bool open = IsOpenLevel(static_cast<int>(i));
        if (!open) {
            // Titles count from 1 and i from 0, so i is also the printed number of the level
            // before: the button titled 3 says that a star on 2 opens it.
            info = "Locked: a star on " + std::to_string(i) + " opens it";
        } else if (progress.HasPlayed(scenes[i])) {
            const int stars = progress.Stars(scenes[i]);
            info = "Stars " + std::to_string(stars) + "/3   Best " +
                   std::to_string(progress.Best(scenes[i]));
        } else {
            info = "Not played yet";
        }
        button->Show(title.c_str(), info.c_str(), open);
    }
}

bool LevelSelectUI::Choose(int level) {
    if (!IsOpen() || !IsOpenLevel(level)) return false;
    engine::Log::Info("[LevelSelectUI] Chose ", scenes[level]);
    if (scenes[level] == SceneName()) {
        SetActive(levelMenu, false);
        _choseThisScene = true;
        return true;
    }
    return Play(level);
}

bool LevelSelectUI::Play(int level) {
    _playAtOnce = true;
    if (GetWorld().LoadScene(scenes[level])) return true;
    _playAtOnce = false;  // not in the build list (logged): stay where we are
    return false;
}

void LevelSelectUI::ChooseSelected() {
    const engine::GameObject* selected = GetWorld().Ui().Selected();
    // The match is by position in buttons, while a click uses the button's own level field, so the
    // two must agree. A locked match ends here without falling back to FirstShown.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (const LevelButton* b = buttons[i].Get(); b && selected == b->gameObject()) {
            Choose(static_cast<int>(i));
            return;
        }
    Choose(FirstShown());
}

void LevelSelectUI::HandleGameOver(int score, int stars) {
    const int own = IndexOf(SceneName());
    if (own < 0) return;
    // Recorded before IsOpenLevel is asked, because a star earned just now may be what opens the
    // next level.
    Managers::CampaignProgress(GetWorld().GetSettings()).Record(scenes[own], score, stars);
    SetActive(nextButton, _enabled && IsOpenLevel(own + 1));
}

void LevelSelectUI::HandleNextButton() {
    const int next = IndexOf(SceneName()) + 1;
    if (IsOpenLevel(next)) Play(next);
}

void LevelSelectUI::HandleRestartButton() {
    // The same level again, straight into "Ready?": the player chose it already.
    if (_enabled) _playAtOnce = true;
}

}  // namespace Stovenic::UI

using Stovenic::UI::LevelSelectUI;

STOVENIC_REGISTER_COMPONENT(LevelSelectUI, "LevelSelectUI") {
    t.Required("levelMenu", &LevelSelectUI::levelMenu);
    t.Field("nextButton", &LevelSelectUI::nextButton);
    t.Field("scenes", &LevelSelectUI::scenes);
    t.Field("titles", &LevelSelectUI::titles);
    t.Field("buttons", &LevelSelectUI::buttons);
}
