#include "game/managers/GameManager.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/ui/JoinPanelUI.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"

namespace Stovenic::Managers {

namespace {

constexpr engine::Color ReadyOutlineColor{0.66f, 0.367f, 0.15f, 1.0f};
constexpr engine::Color GoOutlineColor{0.333f, 0.733f, 0.196f, 1.0f};
constexpr engine::Color TimeOverOutlineColor = ReadyOutlineColor;

// A missing authored reference ends the running start-up or time-over chain; the task logs it.
template <typename T>
T& Require(const engine::Handle<T>& reference, const char* fieldName) {
    if (T* target = reference.Get()) return *target;
    throw std::runtime_error(std::string("[GameManager] ") + fieldName + " is not set");
}

}  // namespace

void GameManager::SetScore(int score) {
    const int delta = score - _score;
    _score = score;
    OnScoreUpdate.Raise(score, delta);
}

Data::LevelData* GameManager::LevelData() {
    GameManager* manager = Instance();
    return manager ? manager->level1.Get() : nullptr;
}

void GameManager::OnEnable() {
    OrderManager::OnOrderExpired.Add<&GameManager::HandleOrderExpired>(this);
    OrderManager::OnOrderDelivered.Add<&GameManager::HandleOrderDelivered>(this);
    Appliances::DeliverCountertop::OnPlateDropped.Add<&GameManager::HandlePlateDropped>(this);
    UI::MenuPanelUI::OnQuitButton.Add<&GameManager::HandleQuitButton>();
    UI::MenuPanelUI::OnRestartButton.Add<&GameManager::HandleRestartButton>(this);
    UI::MenuPanelUI::OnResumeButton.Add<&GameManager::HandleResumeButton>();
}

void GameManager::OnDisable() {
    OrderManager::OnOrderExpired.Remove<&GameManager::HandleOrderExpired>(this);
    OrderManager::OnOrderDelivered.Remove<&GameManager::HandleOrderDelivered>(this);
    Appliances::DeliverCountertop::OnPlateDropped.Remove<&GameManager::HandlePlateDropped>(this);
    UI::MenuPanelUI::OnQuitButton.Remove<&GameManager::HandleQuitButton>();
    UI::MenuPanelUI::OnRestartButton.Remove<&GameManager::HandleRestartButton>(this);
    UI::MenuPanelUI::OnResumeButton.Remove<&GameManager::HandleResumeButton>();
}

void GameManager::OnFirstFrame() { _gameLoop = GameLoop(); }

void GameManager::OnDestroy() {
    _userPressedStart = true;  // a main-menu wait still polling ends at its next test
    // The input controller may outlive this manager; it must not call back into it.
    if (Player::InputController* input = inputController.Get()) {
        input->OnStartPressedAtMenu.Remove<&GameManager::HandleStartAtMenu>(this);
        input->OnStartPressedAtPlayer.Remove<&GameManager::HandlePausePressed>(this);
    }
}

engine::Task GameManager::GameLoop() {
    // A level chosen on the screen before (the level select, Next, Restart) starts at once.
    // So does a level loaded again to bring in the chefs of a shared game's players.
    const bool chosen = UI::LevelSelectUI::TakePlayAtOnce();
    if (!Player::InputController::TakeLoadedForPlayers() && !chosen) {
        co_await StartMainMenuAsync();
        if (UI::LevelSelectUI::Enabled() && UI::LevelSelectUI::Current())
            co_await ChooseLevelAsync();
    }
    co_await StartLevelAsync(level1);
}

// Another level chosen loads its scene, which ends this one and its wait.
engine::Task GameManager::ChooseLevelAsync() {
    engine::Handle<UI::LevelSelectUI> select = UI::LevelSelectUI::Current();
    select->Open();
    Player::InputController& input = Require(inputController, "inputController");
    input.OnStartPressedAtMenu.Add<&GameManager::HandleStartAtMenu>(this);
    while (select && !select->ChoseThisScene()) co_await engine::Delay{100};
    if (Player::InputController* current = inputController.Get())
        current->OnStartPressedAtMenu.Remove<&GameManager::HandleStartAtMenu>(this);
}

engine::Task GameManager::StartMainMenuAsync() {
    co_await engine::Delay{1000};
    UI::MenuPanelUI::InitialMenuSetActive(true);
    Require(cameraManager, "cameraManager").SwitchDollyCamera();
    Player::InputController& input = Require(inputController, "inputController");
    input.EnableMenuControls();
    input.OnStartPressedAtMenu.Add<&GameManager::HandleStartAtMenu>(this);
    // A press is noticed at the next whole-second test.
    while (!_userPressedStart) co_await engine::Delay{1000};
    UI::MenuPanelUI::InitialMenuSetActive(false);
    if (Player::InputController* current = inputController.Get())
        current->OnStartPressedAtMenu.Remove<&GameManager::HandleStartAtMenu>(this);
}

engine::Task GameManager::StartLevelAsync(engine::Handle<Data::LevelData> levelData) {
    Require(cameraManager, "cameraManager").FocusFirstPlayer();
    SetScore(0);
    _timeRemaining = Require(levelData, "level1").durationTime;
    co_await DisplayInitialNotifications();
    Require(orderManager, "orderManager").Init(&Require(levelData, "level1"));
    OnLevelStart.Raise();
    Player::InputController& input = Require(inputController, "inputController");
    input.EnableGameplayControls();
    input.EnableFirstPlayerController();
    input.OnStartPressedAtPlayer.Add<&GameManager::HandlePausePressed>(this);
    _levelPlaying = true;
    StartRoutine(CountdownTimer(_timeRemaining));
}

engine::Task GameManager::DisplayInitialNotifications() {
    co_await UI::NotificationUI::DisplayCenterNotificationAsync("Ready?", ReadyOutlineColor, 2.0f);
    co_await UI::NotificationUI::DisplayCenterNotificationAsync("GO", GoOutlineColor, 2.0f);
}

// Ticks carry N-1 down to 0, one per second of game time; time over starts in the frame of the
// tick carrying 0.
engine::Routine GameManager::CountdownTimer(int timeInSeconds) {
    int counter = timeInSeconds;
    while (counter > 0) {
        --counter;
        co_await _oneSecondWait;
        OnCountdownTick.Raise(counter);
    }
    _timeOver = TimeOver();
}

engine::Task GameManager::TimeOver() {
    _levelPlaying = false;
    Require(inputController, "inputController").DisableAllPlayerControllers();
    OnTimeIsOver.Raise();
    co_await UI::NotificationUI::DisplayCenterNotificationAsync("Time Over!", TimeOverOutlineColor,
                                                                3.0f);
    showmeADS = true;
    Player::InputController& input = Require(inputController, "inputController");
    input.OnStartPressedAtPlayer.Remove<&GameManager::HandlePausePressed>(this);
    input.EnableMenuControls();
    UI::MenuPanelUI::GameOverMenu();
    Require(orderManager, "orderManager").StopAndClear();
}

void GameManager::Pause() { UI::MenuPanelUI::PauseUnpause(); }

void GameManager::Unpause() { UI::MenuPanelUI::PauseUnpause(); }

void GameManager::PauseWhenPlayerLeaves() {
    if (_levelPlaying && !UI::MenuPanelUI::AnyMenuOpen()) Pause();
}

void GameManager::LoadScene(std::string_view sceneName) {
    if (GetWorld().LoadScene(sceneName)) showmeADS = true;
}

void GameManager::HandleStartAtMenu() {
    // While the players of a shared game join, only their own start begins the level.
    if (UI::JoinPanelUI::IsOpen()) return;
    if (UI::LevelSelectUI* select = UI::LevelSelectUI::Current(); select && select->IsOpen()) {
        select->ChooseSelected();
        return;
    }
    _userPressedStart = true;
}

void GameManager::HandlePausePressed() { UI::MenuPanelUI::PauseUnpause(); }

void GameManager::HandleResumeButton() { UI::MenuPanelUI::PauseUnpause(); }

void GameManager::HandleRestartButton() {
    GetWorld().LoadScene(gameObject()->GetScene().BuildIndex());
}

void GameManager::HandleQuitButton() {
    if (engine::World* world = engine::World::Active()) world->Quit();
}

void GameManager::HandleOrderDelivered(Model::Order*, int tipCalculated) {
    SetScore(Score() + tipCalculated + BaseScorePerPlate);
}

void GameManager::HandleOrderExpired(Model::Order*) { SetScore(Score() - PenaltyExpiredScore); }

// Only a clean plate with something on it is matched; every plate handed in loses its contents
// and comes back dirty.
void GameManager::HandlePlateDropped(Appliances::Plate* plate) {
    if (!plate) return;
    if (!plate->IsEmpty() && plate->IsClean())
        if (OrderManager* orders = orderManager.Get())
            orders->CheckIngredientsMatchOrder(&plate->Ingredients());
    plate->RemoveAllIngredients();
    StartRoutine(ReturnPlateDirty(plate));
}

// The plate is away from the kitchen during the wait (the delivery counter sent it off) and
// comes back into view on the tray.
engine::Routine GameManager::ReturnPlateDirty(Appliances::Plate* plate) {
    engine::Handle<Appliances::Plate> returning = plate;
    plate->gameObject()->SetActive(true);
    plate->SetDirty();
    co_await _timeToReturnPlate;
    Appliances::Plate* arriving = returning.Get();
    if (!arriving) co_return;
    if (Appliances::DishTray* tray = dishTray.Get()) {
        tray->AddDirtyPlate(arriving);
    } else {
        engine::Log::ErrorAt(gameObject(), "[GameManager] dishTray is not set: a returned plate ",
                             "stays out of the kitchen");
    }
}

}  // namespace Stovenic::Managers

using Stovenic::Managers::GameManager;

STOVENIC_REGISTER_COMPONENT(GameManager, "GameManager") {
    t.Required("orderManager", &GameManager::orderManager);
    t.Required("level1", &GameManager::level1);
    t.Required("cameraManager", &GameManager::cameraManager);
    t.Required("inputController", &GameManager::inputController);
    t.Field("dishTray", &GameManager::dishTray);
}

STOVENIC_REGISTER_OPERATION(Stovenic::Managers::GameManager, Pause);
STOVENIC_REGISTER_OPERATION(Stovenic::Managers::GameManager, Unpause);
