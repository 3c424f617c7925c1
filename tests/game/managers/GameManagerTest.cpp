/*
 * Runs the whole game flow on a simulated clock: main menu, intro, countdown, pause, time over,
 * game-over menu, restart and quit. The fixture's probes listen to the class-wide events and keep
 * each hit's arguments, times, frame and sequence number, so tests can check both when something
 * happened and what came first within a frame. Most tests go through StartFromMainMenu or
 * StartLevel, which wait for the flow to reach a stage before acting. Others break a reference,
 * add a second manager or raise events directly to see how the flow reacts.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/math/Color32.h"
#include "tests/support/EventProbe.h"
#include "tests/support/KitchenFixture.h"

namespace {

using testsupport::EventProbe;
using testsupport::GameManager;
using testsupport::Ingredient;
using testsupport::kFrame;
using testsupport::MenuPanelUI;
using testsupport::Order;
using testsupport::OrderManager;
using IT = testsupport::IngredientType;

constexpr engine::Color kReadyOutline{0.66f, 0.367f, 0.15f, 1.0f};
constexpr engine::Color kGoOutline{0.333f, 0.733f, 0.196f, 1.0f};

class GameManagerTest : public testsupport::FlowFixture {
  protected:
    // Waits for the main menu, presses start and waits until the press is noticed.
    void StartFromMainMenu() {
        // A failed ASSERT returns from this helper only, and the calling test goes on, so the
        // first failure reported is the one to read.
        ASSERT_TRUE(RunUntil([this] { return InitialMenuShown(); }, 2.0));
        kitchen.input->OnStartMenu();
        // The press is noticed at a poll made once a second, so the menu can stay up for almost a
        // second after it.
        ASSERT_TRUE(RunUntil([this] { return !InitialMenuShown(); }, 2.0));
    }
    void StartLevel() {
        StartFromMainMenu();
        // The intro takes four seconds from the noticed press; five leaves room without hiding a
        // flow that has stalled.
        ASSERT_TRUE(RunUntil([this] { return levelStart.Count() > 0; }, 5.0));
    }
    bool Active(const engine::Component* c) const { return c->gameObject()->ActiveSelf(); }
    int Tick(std::size_t i) const { return std::get<0>(ticks[i].args); }
    const std::string& Notification() const { return kitchen.notificationText->Text(); }

    // The probes are members, so they are listening before a test body starts and also catch what
    // happens in the very first frames.
    EventProbe<> levelStart{GameManager::OnLevelStart, world};
    EventProbe<int> ticks{GameManager::OnCountdownTick, world};
    EventProbe<> timeOver{GameManager::OnTimeIsOver, world};
    EventProbe<int, int> score{GameManager::OnScoreUpdate, world};
    EventProbe<Order*> spawned{OrderManager::OnOrderSpawned, world};
};

TEST_F(GameManagerTest, AStartPressIsSeenOnlyAfterTheFirstSecondAndActedOnAtTheNextWholeSecond) {
    RunSeconds(0.5);
    kitchen.input->OnStartMenu();  // before the menu is up: nobody listens
    ASSERT_TRUE(RunUntil([this] { return InitialMenuShown(); }, 1.0));
    const double shownAt = world.Time().realTime;
    // A frame is 1/64 s, which binary floating point holds exactly, so summed frame times can be
    // compared for equality here and in the tests below.
    EXPECT_DOUBLE_EQ(shownAt, 1.0 + kFrame);  // 1000 ms after the manager's first frame
    EXPECT_STREQ(CurrentMap(), "MenuControls");
    EXPECT_TRUE(Active(kitchen.dollyCamera));
    EXPECT_FALSE(Active(kitchen.camera1));

    RunSeconds(3.25);
    EXPECT_TRUE(InitialMenuShown());  // the early press was lost
    kitchen.input->OnStartMenu();
    // 3.25 s plus 0.75 s less one frame stops the clock a single frame short of the poll at four
    // seconds, which shows that the press is not acted on early.
    RunSeconds(0.75 - kFrame);
    EXPECT_TRUE(InitialMenuShown());
    Step(kFrame);  // the poll four seconds after the menu opened
    EXPECT_FALSE(InitialMenuShown());
    EXPECT_DOUBLE_EQ(world.Time().realTime, shownAt + 4.0);
    // The menu's listener is gone once the press has been handled, so a later press cannot start a
    // second level.
    EXPECT_EQ(kitchen.input->OnStartPressedAtMenu.Count(), 0u);

    // The level intro begins in the same step: camera on the first avatar, score 0.
    EXPECT_TRUE(Active(kitchen.camera1));
    EXPECT_FALSE(Active(kitchen.dollyCamera));
    ASSERT_EQ(score.Count(), 1u);
    EXPECT_EQ(score[0].args, std::make_tuple(0, 0));
    EXPECT_EQ(Notification(), "Ready?");
}

TEST_F(GameManagerTest, ALevelRunsFromReadyAndGoThroughOneTickPerSecondToTheGameOverMenu) {
    StartFromMainMenu();
    const double noticedAt = world.Time().realTime;
    EXPECT_EQ(Notification(), "Ready?");
    // Outline colours are compared as Color32, so the expected value goes through the same
    // conversion as the one that was set.
    EXPECT_EQ(kitchen.notificationText->OutlineColor(), engine::Color32::FromColor(kReadyOutline));
    RunSeconds(2.0);
    EXPECT_EQ(Notification(), "GO");
    EXPECT_EQ(kitchen.notificationText->OutlineColor(), engine::Color32::FromColor(kGoOutline));
    EXPECT_EQ(levelStart.Count(), 0u);
    RunSeconds(2.0);

    ASSERT_EQ(levelStart.Count(), 1u);
    EXPECT_DOUBLE_EQ(levelStart[0].realTime, noticedAt + 4.0);
    EXPECT_EQ(Notification(), "");
    ASSERT_EQ(spawned.Count(), 1u);  // the first order comes before the level-start event
    EXPECT_EQ(spawned[0].frame, levelStart[0].frame);
    // Both happen in one frame with equal times, so only the sequence number can tell which came
    // first.
    EXPECT_LT(spawned[0].sequence, levelStart[0].sequence);
    EXPECT_STREQ(CurrentMap(), "PlayerControls");
    EXPECT_TRUE(kitchen.input->_isFirstPlayerControllerActive);
    EXPECT_EQ(ticks.Count(), 0u);  // no tick carries the full 120

    ASSERT_TRUE(RunUntil([this] { return timeOver.Count() > 0; }, 125.0));
    ASSERT_EQ(ticks.Count(), 120u);
    for (std::size_t i = 0; i < ticks.Count(); ++i) {
        SCOPED_TRACE(i);
        // The value is the seconds left after the tick: the first, one second in, carries 119, and
        // the last, at 120 s, carries 0.
        EXPECT_EQ(Tick(i), 119 - static_cast<int>(i));
        EXPECT_DOUBLE_EQ(ticks[i].gameTime - levelStart[0].gameTime, static_cast<double>(i + 1));
    }
    EXPECT_EQ(timeOver[0].frame, ticks.Last().frame);
    // The final tick with 0 left goes out first and time over follows in the same frame, so
    // listeners see the clock at zero before the level ends.
    EXPECT_GT(timeOver[0].sequence, ticks.Last().sequence);
    EXPECT_FALSE(kitchen.input->_isFirstPlayerControllerActive);
    EXPECT_EQ(Notification(), "Time Over!");

    // Time over holds for three seconds. Stopping one frame short shows that nothing opens early,
    // and the single step after it must bring the flag, the menu, the stopped clock and the
    // cleared orders together.
    RunSeconds(3.0 - kFrame);
    EXPECT_FALSE(kitchen.gameManager->showmeADS);
    EXPECT_FALSE(kitchen.gameOverMenu->ActiveSelf());
    Step(kFrame);
    EXPECT_TRUE(kitchen.gameManager->showmeADS);
    EXPECT_TRUE(kitchen.gameOverMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    EXPECT_STREQ(CurrentMap(), "MenuControls");
    EXPECT_EQ(log.Count("[OrderManager] StopAndClear"), 1);
    EXPECT_EQ(Notification(), "");
}

class NoTimeLevelTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoTimeLevelTest, EndsInTheFrameItStartsWithoutATick) {
    // Set before the level starts, so the countdown begins with it. Zero and a negative length act
    // alike: time over comes in the frame of the level start, and the game-over menu opens three
    // seconds later as usual.
    level->durationTime = GetParam();
    StartLevel();
    ASSERT_EQ(timeOver.Count(), 1u);
    EXPECT_EQ(timeOver[0].frame, levelStart[0].frame);
    EXPECT_EQ(ticks.Count(), 0u);
    RunSeconds(3.0);
    EXPECT_TRUE(kitchen.gameOverMenu->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(DurationZeroOrLess, NoTimeLevelTest, ::testing::Values(0, -3));

TEST_F(GameManagerTest, PauseHoldsTheCountdownWithNoTickLostOrDoubled) {
    level->durationTime = 20;
    StartFromMainMenu();
    RunSeconds(1.0);
    kitchen.input->OnStartPressedAtPlayer.Raise();  // during "Ready?": nobody listens yet
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);

    ASSERT_TRUE(RunUntil([this] { return levelStart.Count() > 0; }, 5.0));
    // Half a second past the fifth tick, so the pause falls inside a second and the part already
    // used must be kept.
    RunSeconds(5.5);
    ASSERT_EQ(ticks.Count(), 5u);
    kitchen.input->OnStartPressedAtPlayer.Raise();
    EXPECT_TRUE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    // Real time goes on while game time stands still; a countdown running on real time would tick
    // seven times here.
    RunSeconds(7.0);
    EXPECT_EQ(ticks.Count(), 5u);
    kitchen.input->OnStartPressedAtPlayer.Raise();
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);  // game time resumes when the menu has faded out
    RunSeconds(0.5);
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);

    ASSERT_TRUE(RunUntil([this] { return timeOver.Count() > 0; }, 30.0));
    ASSERT_EQ(ticks.Count(), 20u);
    for (std::size_t i = 0; i < ticks.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Tick(i), 19 - static_cast<int>(i));
        // The index is unsigned, so i - 1 would wrap round at 0; the first tick has no earlier one
        // to compare with.
        if (i > 0) {
            // Measured in game time, the gap across the pause is one second like the others.
            EXPECT_DOUBLE_EQ(ticks[i].gameTime - ticks[i - 1].gameTime, 1.0);
        }
    }
    // The half second left before the pause ran out after it and the menu's 0.5 s fade-out.
    EXPECT_DOUBLE_EQ(ticks[5].realTime - ticks[4].realTime, 8.5);

    RunSeconds(3.0);  // game over; the pause action is detached
    ASSERT_TRUE(kitchen.gameOverMenu->ActiveSelf());
    kitchen.input->OnStartPressedAtPlayer.Raise();
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
}

TEST_F(GameManagerTest, PauseUnpauseAndTheResumeButtonAllToggleThePauseMenu) {
    StartLevel();
    kitchen.gameManager->Pause();
    EXPECT_TRUE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    MenuPanelUI::OnResumeButton.Raise();
    RunSeconds(0.5);  // the closing fade
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    // Unpause on a running game opens the menu, and the Pause after it closes it: both calls flip
    // the current state, whatever their names say. Callers that want a fixed result must know the
    // state first.
    kitchen.gameManager->Unpause();
    EXPECT_TRUE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    kitchen.gameManager->Pause();
    RunSeconds(0.5);
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

// Leaving the game (page hidden, window unfocused or minimised) pauses only a level in play:
// never the menus, the intro or time over, and an open pause menu stays open.
TEST_F(GameManagerTest, LeavingPausesOnlyALevelInPlayAndNeverClosesAnOpenMenu) {
    GameManager* gm = kitchen.gameManager;
    RunSeconds(0.5);
    gm->PauseWhenPlayerLeaves();  // launching
    ASSERT_TRUE(RunUntil([this] { return InitialMenuShown(); }, 2.0));
    gm->PauseWhenPlayerLeaves();  // the main menu
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    kitchen.input->OnStartMenu();
    // The poll comes up to a second after the press and "Ready?" lasts two more, so "GO" is due
    // within three seconds.
    ASSERT_TRUE(RunUntil([this] { return Notification() == "GO"; }, 4.0));
    gm->PauseWhenPlayerLeaves();  // the intro
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);

    ASSERT_TRUE(RunUntil([this] { return levelStart.Count() > 0; }, 3.0));
    gm->PauseWhenPlayerLeaves();
    EXPECT_TRUE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    // Unlike Pause this call does not toggle, so several leave signals in a row, such as hidden
    // and then unfocused, keep the menu open.
    gm->PauseWhenPlayerLeaves();  // already paused: not toggled closed
    RunSeconds(1.0);
    EXPECT_TRUE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    gm->Unpause();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);

    ASSERT_TRUE(RunUntil([this] { return timeOver.Count() > 0; }, 125.0));
    gm->PauseWhenPlayerLeaves();  // "Time Over!"
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return kitchen.gameOverMenu->ActiveSelf(); }, 4.0));
    gm->PauseWhenPlayerLeaves();  // the game-over menu
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_TRUE(kitchen.gameOverMenu->ActiveSelf());
}

// A missing authored reference ends the start-up chain at the step that needs it.
struct MissingReference {
    const char* field;
    bool initialMenuStillShown;
    bool menuControlsEnabled;
    const char* notificationAtFourAndAHalfSeconds;
};

void PrintTo(const MissingReference& m, std::ostream* os) { *os << m.field; }

class MissingReferenceTest : public GameManagerTest,
                             public ::testing::WithParamInterface<MissingReference> {};

TEST_P(MissingReferenceTest, EndsTheStartUpChainThereAndIsLogged) {
    const MissingReference& m = GetParam();
    GameManager* gm = kitchen.gameManager;
    const std::string field = m.field;
    // One field is cleared per row, before the test lets any time pass, so the chain meets the gap
    // when it first needs that reference.
    if (field == "cameraManager") gm->cameraManager = nullptr;
    if (field == "inputController") gm->inputController = nullptr;
    if (field == "level1") gm->level1 = nullptr;
    if (field == "orderManager") gm->orderManager = nullptr;

    // The menu opens at about 1 s, the press at 1.5 s is noticed at about 2 s, "Ready?" lasts
    // until about 4 s and "GO" until about 6 s. At 4.5 s the text therefore shows whether the
    // intro was reached, and the six further seconds take an intact chain past its level start.
    RunSeconds(1.5);
    kitchen.input->OnStartMenu();
    RunSeconds(3.0);
    EXPECT_EQ(Notification(), m.notificationAtFourAndAHalfSeconds);
    RunSeconds(6.0);

    EXPECT_EQ(log.Count("Async routine failed: [GameManager] " + field + " is not set"), 1);
    EXPECT_EQ(world.Tasks().PendingCount(), 0u);  // nothing of the chain is left waiting
    EXPECT_EQ(levelStart.Count(), 0u);
    EXPECT_EQ(InitialMenuShown(), m.initialMenuStillShown);
    EXPECT_EQ(log.Count("[InputController] Enable MenuControls"), m.menuControlsEnabled ? 1 : 0);
    EXPECT_EQ(log.Count("[InputController] Enable GamePlayControls"), 0);
}

// The rows follow the chain. The menu is already open when the camera or input is needed, so it
// stays up without its controls; the level is needed before "Ready?", and the order manager only
// after "GO".
INSTANTIATE_TEST_SUITE_P(StartUp, MissingReferenceTest,
                         ::testing::Values(MissingReference{"cameraManager", true, false, ""},
                                           MissingReference{"inputController", true, false, ""},
                                           MissingReference{"level1", false, true, ""},
                                           MissingReference{"orderManager", false, true, "GO"}));

TEST_F(GameManagerTest, AFailureDuringTimeOverEndsThatSequenceWhereItStands) {
    level->durationTime = 1;
    StartLevel();
    ASSERT_TRUE(RunUntil([this] { return timeOver.Count() > 0; }, 2.0));
    // Destroying the input controller makes the manager's reference read as not set, so the
    // sequence fails at its first use, three seconds into time over. The steps behind it, which
    // clear the orders, stop the clock and open the menu, do not run.
    scene().Destroy(kitchen.input->gameObject());
    RunSeconds(4.0);
    EXPECT_EQ(log.Count("Async routine failed: [GameManager] inputController is not set"), 1);
    EXPECT_TRUE(kitchen.gameManager->showmeADS);  // reached before the failing step
    EXPECT_FALSE(kitchen.gameOverMenu->ActiveSelf());
    EXPECT_EQ(log.Count("[OrderManager] StopAndClear"), 0);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, TwoManagersGiveOneErrorAtFirstAccessAndBothRunTheirStartUp) {
    GameManager* second = scene().CreateObject("SecondGameManager")->AddComponent<GameManager>();
    second->orderManager = kitchen.orderManager;
    second->level1 = level;
    second->cameraManager = kitchen.cameraManager;
    second->inputController = kitchen.input;

    // This first access finds two managers and logs the error; the accesses after it keep
    // returning the first manager without logging again.
    EXPECT_EQ(GameManager::LevelData(), level);
    EXPECT_EQ(GameManager::Instance(), kitchen.gameManager);
    EXPECT_EQ(GameManager::LevelData(), level);
    EXPECT_EQ(log.Count("[Singleton] There is more than one GameManager in the scene."), 1);

    ASSERT_TRUE(RunUntil([this] { return InitialMenuShown(); }, 2.0));
    // Both start-up chains reached the menu and each added its own listener to the shared input.
    EXPECT_EQ(kitchen.input->OnStartPressedAtMenu.Count(), 2u);
}

TEST_F(GameManagerTest, DeliveriesAndExpiriesChangeTheScoreInOneAssignmentEach) {
    GameManager::SetScore(40);
    OrderManager::OnOrderDelivered.Raise(nullptr, 6);
    GameManager::SetScore(0);
    OrderManager::OnOrderExpired.Raise(nullptr);
    OrderManager::OnOrderExpired.Raise(nullptr);
    // Setting the score it already has still sends an update, with a change of 0; that is the last
    // pair in the list.
    GameManager::SetScore(-20);
    std::vector<std::tuple<int, int>> updates;
    for (const auto& hit : score.hits) updates.push_back(hit.args);
    // Each pair is the new total and the change. A delivery adds 20 plus its tip in one update,
    // here 26, and an expiry takes 10 and may push the total below zero.
    EXPECT_EQ(updates, (std::vector<std::tuple<int, int>>{
                           {40, 40}, {66, 26}, {0, -66}, {-10, -10}, {-20, -10}, {-20, 0}}));
}

TEST_F(GameManagerTest, RestartReloadsTheSceneAndTheNextLevelStartClearsTheCarriedScore) {
    level->durationTime = 2;
    StartLevel();
    std::vector<Ingredient*> plate = Plate({IT::Onion, IT::Tomato, IT::Mushroom});
    kitchen.orderManager->CheckIngredientsMatchOrder(&plate);
    // The order is delivered as soon as it appears, so it earns 20 plus the full tip of 6.
    EXPECT_EQ(GameManager::Score(), 26);
    ASSERT_TRUE(RunUntil([this] { return kitchen.gameOverMenu->ActiveSelf(); }, 10.0));

    // A handle turns false when its object is destroyed, so it can still be tested after the
    // reload, when a plain pointer would dangle.
    engine::Handle<GameManager> before = kitchen.gameManager;
    // What the restart button does: close the game-over menu, then ask for the reload.
    MenuPanelUI::GameOverMenu();
    MenuPanelUI::OnRestartButton.Raise();
    // The reload is carried out in the next step, not inside the button event.
    Step(kFrame);
    EXPECT_FALSE(before);
    ASSERT_NE(kitchen.gameManager, nullptr);
    EXPECT_EQ(world.GetScene().BuildIndex(), 0);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    // The score belongs to the class, not to the manager object, so it outlives the scene until
    // the next level start sets it to 0.
    EXPECT_EQ(GameManager::Score(), 26);
    // The old scene's components took their class-wide subscriptions with them.
    EXPECT_EQ(OrderManager::OnOrderDelivered.Count(), 1u);
    EXPECT_EQ(OrderManager::OnOrderExpired.Count(), 1u);
    EXPECT_EQ(MenuPanelUI::OnRestartButton.Count(), 1u);
    EXPECT_EQ(testsupport::InputController::OnSwitchPlayerController.Count(), 1u);

    // StartLevel waits for a level-start count above 0, so hits left from the first level would
    // end that wait at once.
    score.hits.clear();
    levelStart.hits.clear();
    StartLevel();
    ASSERT_FALSE(score.hits.empty());
    EXPECT_EQ(score[0].args, std::make_tuple(0, -26));
}

TEST_F(GameManagerTest, QuitAndLoadSceneGoThroughTheWorld) {
    MenuPanelUI::OnQuitButton.Raise();
    EXPECT_TRUE(world.QuitRequested());

    kitchen.gameManager->LoadScene("Nowhere");
    EXPECT_EQ(
        log.Count("[SceneManager] Scene 'Nowhere' is not in the build list; nothing was loaded"),
        1);
    // The flag is raised only for a load that was accepted; an unknown scene name leaves it and
    // the running scene as they were.
    EXPECT_FALSE(kitchen.gameManager->showmeADS);
    EXPECT_FALSE(world.HasPendingLoad());

    engine::Handle<GameManager> before = kitchen.gameManager;
    kitchen.gameManager->LoadScene("Kitchen");
    EXPECT_TRUE(kitchen.gameManager->showmeADS);
    Step(kFrame);
    EXPECT_FALSE(before);
    EXPECT_NE(kitchen.gameManager, nullptr);
    // The flag belongs to the manager object, so the one created with the new scene starts with it
    // off.
    EXPECT_FALSE(kitchen.gameManager->showmeADS);
}

}  // namespace
