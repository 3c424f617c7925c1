/*
 * Shows and hides the three menus, freezes game time behind two of them and turns button clicks
 * into static events. The static calls look up the instance and do nothing to the menus when there
 * is none. Pause and game over share Open and Close: Open stops time at once, while Close hides
 * the menu, starts a tween chain and leaves it to FinishClosing to let time run. Opening the
 * game-over menu also runs UpdateStars, which writes the scores, replays the stars and raises
 * OnGameOver, from which the level select records the result.
 */
#include "game/ui/MenuPanelUI.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "game/data/LevelData.h"
#include "game/managers/GameManager.h"

namespace Stovenic::UI {

using engine::Ease;
using Managers::GameManager;

namespace {

constexpr float InitialMenuFadeSeconds = 2.0f;
// Also the wait in Close before time runs again, so a longer fade keeps the game frozen longer
// after a menu is closed.
constexpr float MenuFadeSeconds = 0.5f;
constexpr float StarPopSeconds = 1.0f;

void SetAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

void SetNumber(const engine::Handle<engine::TextLabel>& label, int value) {
    engine::TextLabel* l = label.Get();
    if (!l) return;
    // The longest 32-bit int, -2147483648, takes 11 characters. to_chars writes no terminating
    // zero, so the length goes to SetText explicitly.
    char buffer[16];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    l->SetText({buffer, static_cast<std::size_t>(end - buffer)});
}

// Reaching a threshold earns its star, and the thresholds must ascend: with 20, 40 and 60, a score
// of 19 gives 0 stars, 20 gives 1, 59 gives 2 and 60 gives 3.
int StarsFor(int score, const Data::LevelData& level) {
    if (score < level.star1Score) return 0;
    if (score < level.star2Score) return 1;
    return score >= level.star3Score ? 3 : 2;
}

}  // namespace

void MenuPanelUI::OnCreate() {
    _initalMenuCanvasGroup =
        initialMenu ? initialMenu->GetComponent<engine::CanvasGroup>() : nullptr;
    _pauseMenuCanvasGroup = pauseMenu ? pauseMenu->GetComponent<engine::CanvasGroup>() : nullptr;
    _gameOverMenuCanvasGroup =
        gameOverMenu ? gameOverMenu->GetComponent<engine::CanvasGroup>() : nullptr;
    SetMenuActive(initialMenu, false);
    SetMenuActive(pauseMenu, false);
    SetMenuActive(gameOverMenu, false);
    // Hidden menus rest at alpha 0, so that the first opening has something to fade in from.
    SetAlpha(_initalMenuCanvasGroup, 0.0f);
    SetAlpha(_pauseMenuCanvasGroup, 0.0f);
    SetAlpha(_gameOverMenuCanvasGroup, 0.0f);
    // A scene starts unfrozen. A restart reloads the scene from a frozen menu, and the
    // fade-out that would have let time run again died with the old scene.
    GetWorld().SetTimeScale(1.0f);
}

void MenuPanelUI::OnEnable() { AddButtonListeners(); }

void MenuPanelUI::OnDisable() { RemoveButtonListeners(); }

// The handlers are static, so no instance is bound to the buttons. A button that is not set is
// skipped.
void MenuPanelUI::AddButtonListeners() {
    if (engine::Button* b = resumeButton_Pause.Get())
        b->OnClick.Add<&MenuPanelUI::HandleResumeButton>();
    if (engine::Button* b = restartButton_Pause.Get())
        b->OnClick.Add<&MenuPanelUI::HandleRestartButton>();
    if (engine::Button* b = quitButton_Pause.Get())
        b->OnClick.Add<&MenuPanelUI::HandleQuitButton>();
    if (engine::Button* b = restartButton_GameOver.Get())
        b->OnClick.Add<&MenuPanelUI::HandleRestartButton>();
    if (engine::Button* b = quitButton_GameOver.Get())
        b->OnClick.Add<&MenuPanelUI::HandleQuitButton>();
    if (engine::Button* b = nextButton_GameOver.Get())
        b->OnClick.Add<&MenuPanelUI::HandleNextButton>();
}

void MenuPanelUI::RemoveButtonListeners() {
    for (const engine::Handle<engine::Button>* button :
         {&resumeButton_Pause, &restartButton_Pause, &quitButton_Pause, &restartButton_GameOver,
          &quitButton_GameOver, &nextButton_GameOver})
        if (engine::Button* b = button->Get()) b->RemoveAllListeners();
}

void MenuPanelUI::HandleResumeButton() { OnResumeButton.Raise(); }

void MenuPanelUI::HandleRestartButton() {
    GameOverMenu();
    OnRestartButton.Raise();
}

void MenuPanelUI::HandleQuitButton() { OnQuitButton.Raise(); }

// The menu is open when its Next button is pressed, so this toggle closes it. If the next scene
// loads before the fade-out ends, the new panel's OnCreate sets time running.
void MenuPanelUI::HandleNextButton() {
    GameOverMenu();
    OnNextButton.Raise();
}

// Leaves the time scale and the toggle counters alone, unlike the other two menus. When hiding,
// the object goes inactive at once and the tween only brings the alpha back to 0 for the next
// showing.
void MenuPanelUI::InitialMenuSetActive(bool active) {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    SetMenuActive(panel->initialMenu, active);
    if (engine::CanvasGroup* group = panel->_initalMenuCanvasGroup.Get())
        panel->GetWorld().Tweens().Start(engine::UiTweens::Alpha(
            *group, active ? 1.0f : 0.0f, InitialMenuFadeSeconds, Ease::Smooth));
}

void MenuPanelUI::PauseUnpause() {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    if (IsOpen(panel->pauseMenu))
        panel->Close(FreezingMenu::Pause);
    else
        panel->Open(FreezingMenu::Pause);
}

void MenuPanelUI::GameOverMenu() {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    // The call is a toggle, and closing returns early, so UpdateStars and its OnGameOver run once
    // for each opening and not on closing.
    if (IsOpen(panel->gameOverMenu)) {
        panel->Close(FreezingMenu::GameOver);
        return;
    }
    // The pause menu's fade-out is still pending when the game-over menu opens. Its FinishClosing
    // then finds this menu open and leaves time frozen.
    if (IsOpen(panel->pauseMenu)) PauseUnpause();
    panel->Open(FreezingMenu::GameOver);
    UpdateStars();
}

bool MenuPanelUI::AnyMenuOpen() {
    const MenuPanelUI* panel = Instance();
    return panel &&
           (IsOpen(panel->initialMenu) || IsOpen(panel->pauseMenu) || IsOpen(panel->gameOverMenu));
}

bool MenuPanelUI::InitialMenuOpen() {
    const MenuPanelUI* panel = Instance();
    return panel && IsOpen(panel->initialMenu);
}

// An active menu under an inactive parent counts as closed, and so does a handle that is not set.
bool MenuPanelUI::IsOpen(const engine::Handle<engine::GameObject>& menu) {
    const engine::GameObject* go = menu.Get();
    return go && go->ActiveInHierarchy();
}

void MenuPanelUI::SetMenuActive(const engine::Handle<engine::GameObject>& menu, bool active) {
    if (engine::GameObject* go = menu.Get()) go->SetActive(active);
}

const engine::Handle<engine::GameObject>& MenuPanelUI::MenuObject(FreezingMenu menu) const {
    return menu == FreezingMenu::Pause ? pauseMenu : gameOverMenu;
}

engine::CanvasGroup* MenuPanelUI::MenuCanvasGroup(FreezingMenu menu) const {
    return (menu == FreezingMenu::Pause ? _pauseMenuCanvasGroup : _gameOverMenuCanvasGroup).Get();
}

// Returned by reference, so that Open and Close advance the stored counter itself.
std::uint32_t& MenuPanelUI::Toggles(FreezingMenu menu) {
    return menu == FreezingMenu::Pause ? _pauseMenuToggles : _gameOverMenuToggles;
}

void MenuPanelUI::Open(FreezingMenu menu) {
    // Advancing the counter makes any fade-out still pending for this menu stale, so it cannot
    // hide the reopened menu or unfreeze the game.
    ++Toggles(menu);
    SetMenuActive(MenuObject(menu), true);
    engine::World& world = GetWorld();
    world.SetTimeScale(0.0f);
    const engine::Handle<engine::GameObject>& first =
        menu == FreezingMenu::Pause ? firstSelectedPauseMenu : firstSelectedGameOverMenu;
    world.Ui().ClearSelection();
    world.Ui().SetSelected(first.Get());
    if (engine::CanvasGroup* group = MenuCanvasGroup(menu))
        world.Tweens().Start(engine::UiTweens::Alpha(*group, 1.0f, MenuFadeSeconds, Ease::Smooth));
}

void MenuPanelUI::Close(FreezingMenu menu) {
    // The count is kept for FinishClosing to compare. Opening makes it 1 and closing 2; if the
    // menu is reopened during the fade the counter reads 3, and the callback holding 2 does
    // nothing.
    const std::uint32_t toggle = ++Toggles(menu);
    SetMenuActive(MenuObject(menu), false);
    engine::TweenChain chain(GetWorld().Tweens(), *this);
    if (engine::CanvasGroup* group = MenuCanvasGroup(menu))
        chain.Add(engine::UiTweens::Alpha(*group, 0.0f, MenuFadeSeconds, Ease::Smooth));
    // The wait stands outside the CanvasGroup check, so a menu without one still lets time run
    // again after the same delay.
    chain.Wait(MenuFadeSeconds).OnComplete([this, menu, toggle] { FinishClosing(menu, toggle); });
}

// The end of a fade-out. A menu toggled again since (reopened during its fade) is left alone,
// and time stays frozen while either freezing menu is open.
void MenuPanelUI::FinishClosing(FreezingMenu menu, std::uint32_t toggle) {
    if (Toggles(menu) != toggle) return;
    SetMenuActive(MenuObject(menu), false);
    if (!IsOpen(pauseMenu) && !IsOpen(gameOverMenu)) GetWorld().SetTimeScale(1.0f);
}

void MenuPanelUI::UpdateStars() {
    MenuPanelUI* panel = Instance();
    if (!panel) return;
    const int score = GameManager::Score();
    const Data::LevelData* level = GameManager::LevelData();
    if (level) {
        SetNumber(panel->scoreStar1Text, level->star1Score);
        SetNumber(panel->scoreStar2Text, level->star2Score);
        SetNumber(panel->scoreStar3Text, level->star3Score);
    } else {
        engine::Log::WarningAt(panel->gameObject(),
                               "[MenuPanelUI] No level data: the game-over menu shows no stars");
    }
    if (engine::TextLabel* label = panel->scoreText.Get()) {
        // "Score " fills the first 6 characters and the digits follow from there, so a score of
        // 120 gives "Score 120" with a length of 9.
        char buffer[24] = "Score ";
        char* end = std::to_chars(buffer + 6, buffer + sizeof buffer, score).ptr;
        label->SetText({buffer, static_cast<std::size_t>(end - buffer)});
    }
    // Without level data there are no thresholds to compare with, so the result is 0 stars, and
    // OnGameOver is still raised with the real score.
    const int stars = level ? StarsFor(score, *level) : 0;
    panel->RevealStars(stars);
    OnGameOver.Raise(score, stars);
}

// Every opening shrinks the stars first, so each opening replays the reveal: the earned stars
// pop one after another.
void MenuPanelUI::RevealStars(int stars) {
    const engine::Handle<engine::Image>* all[] = {&star1, &star2, &star3};
    for (const auto* star : all)
        if (engine::Image* image = star->Get()) image->transform()->SetLocalScale({0, 0, 0});
    engine::TweenChain chain(GetWorld().Tweens(), *this);
    // stars indexes all directly and must stay within 0 to 3, which StarsFor guarantees. With 2
    // stars the third keeps the zero scale set above and stays invisible. An image that is not set
    // is replaced by a wait of the same length, so the timing of the others holds.
    for (int i = 0; i < stars; ++i) {
        if (i > 0) chain.Join();
        if (engine::Image* image = all[i]->Get())
            chain.Add(engine::TransformTweens::LocalScale(*image->transform(), {1, 1, 1},
                                                          StarPopSeconds, Ease::Bounce));
        else
            chain.Wait(StarPopSeconds);
    }
}

}  // namespace Stovenic::UI

using Stovenic::UI::MenuPanelUI;

STOVENIC_REGISTER_COMPONENT(MenuPanelUI, "MenuPanelUI") {
    t.Required("initialMenu", &MenuPanelUI::initialMenu);
    t.Required("pauseMenu", &MenuPanelUI::pauseMenu);
    t.Required("gameOverMenu", &MenuPanelUI::gameOverMenu);
    t.Required("firstSelectedPauseMenu", &MenuPanelUI::firstSelectedPauseMenu);
    t.Required("firstSelectedGameOverMenu", &MenuPanelUI::firstSelectedGameOverMenu);
    t.Required("resumeButton_Pause", &MenuPanelUI::resumeButton_Pause);
    t.Required("restartButton_Pause", &MenuPanelUI::restartButton_Pause);
    t.Required("quitButton_Pause", &MenuPanelUI::quitButton_Pause);
    t.Required("restartButton_GameOver", &MenuPanelUI::restartButton_GameOver);
    t.Required("quitButton_GameOver", &MenuPanelUI::quitButton_GameOver);
    // A plain Field among Required ones, since a menu may do without a Next button.
    t.Field("nextButton_GameOver", &MenuPanelUI::nextButton_GameOver);
    t.Required("star1", &MenuPanelUI::star1);
    t.Required("star2", &MenuPanelUI::star2);
    t.Required("star3", &MenuPanelUI::star3);
    t.Required("scoreStar1Text", &MenuPanelUI::scoreStar1Text);
    t.Required("scoreStar2Text", &MenuPanelUI::scoreStar2Text);
    t.Required("scoreStar3Text", &MenuPanelUI::scoreStar3Text);
    t.Required("scoreText", &MenuPanelUI::scoreText);
}
