/*
 * Plays a level until its pause or game-over menu has frozen time, restarts from that menu and
 * checks that the reloaded scene can run another level. StartLevel goes through the initial menu
 * and is called on both sides of the reload, which a click on the button from RestartButton brings
 * about. The probes outlive the reload, so hits of the first level stay in them until they are
 * cleared.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EventProbe.h"
#include "tests/support/KitchenFixture.h"

namespace {

using testsupport::EventProbe;
using testsupport::GameManager;
using testsupport::kFrame;
using testsupport::Order;
using testsupport::OrderManager;

// Restart from either menu reloads the scene while the game is frozen; the next level must run.
class MenuRestartTest : public testsupport::FlowFixture,
                        public ::testing::WithParamInterface<bool> {
  protected:
    bool FromPauseMenu() const { return GetParam(); }

    // The last wait passes as soon as levelStart holds a hit, so a second call needs the earlier
    // hits cleared first.
    void StartLevel() {
        ASSERT_TRUE(RunUntil([this] { return InitialMenuShown(); }, 2.0));
        kitchen.input->OnStartMenu();
        ASSERT_TRUE(RunUntil([this] { return !InitialMenuShown(); }, 2.0));
        ASSERT_TRUE(RunUntil([this] { return levelStart.Count() > 0; }, 5.0));
    }
    // The scene is built without buttons; give the open menu its restart button.
    engine::Button* RestartButton() {
        engine::GameObject* menu = FromPauseMenu() ? kitchen.pauseMenu : kitchen.gameOverMenu;
        engine::GameObject* go = scene().CreateObject("Restart", menu->transform());
        go->AddComponent<engine::RectTransform>();
        auto* button = go->AddComponent<engine::Button>();
        (FromPauseMenu() ? kitchen.menu->restartButton_Pause
                         : kitchen.menu->restartButton_GameOver) = button;
        kitchen.menu->SetEnabled(false);  // listeners are attached when the panel is enabled
        kitchen.menu->SetEnabled(true);
        return button;
    }

    EventProbe<> levelStart{GameManager::OnLevelStart, world};
    EventProbe<int> ticks{GameManager::OnCountdownTick, world};
    EventProbe<Order*> spawned{OrderManager::OnOrderSpawned, world};
};

TEST_P(MenuRestartTest, TheReloadedSceneStartsAtTimeScaleOneAndItsLevelCountsDown) {
    // A level of 60 s is still running when it is paused after 2 s; one of 1 s runs out by itself
    // and opens the game-over menu.
    level->durationTime = FromPauseMenu() ? 60 : 1;
    StartLevel();
    if (FromPauseMenu()) {
        RunSeconds(2.0);
        kitchen.gameManager->Pause();
    } else {
        ASSERT_TRUE(RunUntil([this] { return kitchen.gameOverMenu->ActiveSelf(); }, 10.0));
    }
    ASSERT_FLOAT_EQ(world.TimeScale(), 0.0f);

    // This copy keeps referring to the first manager, so it tests false once the reload has
    // destroyed that object.
    engine::Handle<GameManager> before = kitchen.gameManager;
    ASSERT_TRUE(RestartButton()->Click());
    Step(kFrame);  // the reload
    ASSERT_FALSE(before);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);

    levelStart.hits.clear();
    ticks.hits.clear();
    spawned.hits.clear();
    StartLevel();
    ASSERT_EQ(spawned.Count(), 1u);
    Order* order = std::get<0>(spawned[0].args);
    const float startedWith = order->RemainingTime();
    RunSeconds(1.0);
    ASSERT_EQ(ticks.Count(), 1u);
    // The first tick carries 59 for the long level and 0 for the short one, whose game-over menu
    // must still be closed at that moment.
    EXPECT_EQ(std::get<0>(ticks[0].args), level->durationTime - 1);
    EXPECT_FLOAT_EQ(order->RemainingTime(), startedWith - 1.0f);
    EXPECT_FALSE(kitchen.pauseMenu->ActiveSelf());
    EXPECT_FALSE(kitchen.gameOverMenu->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(FromEitherMenu, MenuRestartTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Pause" : "GameOver"; });

}  // namespace
