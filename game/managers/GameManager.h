#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/routine/Wait.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Plate.h"
#include "game/core/Singleton.h"
#include "game/data/LevelData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"

namespace Stovenic::Managers {

// Drives a play-through: the main menu, the level start with "Ready?" and "GO", the level
// countdown, time over and the game-over menu, and the pause, resume, restart and quit
// requests. Keeps the score.
class GameManager : public Tamberlo::Core::Singleton<GameManager> {
  public:
    using LevelStart = engine::Event<>;
    using CountdownTick = engine::Event<int>;
    using TimeIsOver = engine::Event<>;
    using ScoreUpdate = engine::Event<int, int>;

    static inline LevelStart OnLevelStart;        // after the initial notifications
    static inline CountdownTick OnCountdownTick;  // once per second of game time: seconds left
    static inline TimeIsOver OnTimeIsOver;        // when the countdown has reached zero
    static inline ScoreUpdate OnScoreUpdate;      // every assignment: the score and the change

    static constexpr int BaseScorePerPlate = 20;
    static constexpr int PenaltyExpiredScore = 10;
    // Game time between handing a plate in and its arrival on the dish tray.
    static constexpr float TimeToReturnPlateSeconds = 3.0f;

    // Authored.
    engine::Handle<OrderManager> orderManager;
    engine::Handle<Data::LevelData> level1;
    engine::Handle<CameraManager> cameraManager;
    engine::Handle<Player::InputController> inputController;
    engine::Handle<Appliances::DishTray> dishTray;  // where handed-in plates come back dirty

    bool showmeADS = false;  // set once the level is over; the ad component polls it

    // The score outlives a scene reload; the next level start assigns 0.
    static int Score() { return _score; }
    // Seconds of the level left, as the countdown last ticked.
    int TimeRemaining() const { return _timeRemaining; }
    static void SetScore(int score);

    // The level the current game manager plays.
    static Data::LevelData* LevelData();

    // For on-screen controls: both toggle the pause menu.
    void Pause();
    void Unpause();
    // The player left the game (page hidden, window unfocused or minimised): opens the pause
    // menu through Pause() while a level is being played and no menu is open.
    void PauseWhenPlayerLeaves();
    // Loads the named scene in place of this one; an unknown name is refused and logged.
    void LoadScene(std::string_view sceneName);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    engine::Task GameLoop();
    engine::Task StartMainMenuAsync();
    engine::Task ChooseLevelAsync();
    engine::Task StartLevelAsync(engine::Handle<Data::LevelData> levelData);
    static engine::Task DisplayInitialNotifications();
    engine::Routine CountdownTimer(int timeInSeconds);
    engine::Task TimeOver();

    void HandleStartAtMenu();
    void HandlePausePressed();
    static void HandleResumeButton();
    void HandleRestartButton();
    static void HandleQuitButton();
    void HandleOrderDelivered(Model::Order* order, int tipCalculated);
    void HandleOrderExpired(Model::Order* order);
    void HandlePlateDropped(Appliances::Plate* plate);
    engine::Routine ReturnPlateDirty(Appliances::Plate* plate);

    static inline int _score = 0;
    engine::Wait _oneSecondWait{1.0f};  // every countdown tick waits on this one object
    engine::Wait _timeToReturnPlate{TimeToReturnPlateSeconds};  // shared by every plate return
    int _timeRemaining = 0;
    bool _userPressedStart = false;
    bool _levelPlaying = false;  // from the controls' hand-over at level start to time over
    engine::Task _gameLoop;
    engine::Task _timeOver;
};

}  // namespace Stovenic::Managers
