/*
 * Runs the shipped kitchens with the level select switched on and follows the way from the title
 * through the choice of a level to play, game over, next and restart. Progress lives in the
 * world's settings, where a star on one kitchen opens the next, so tests that need more open
 * kitchens record stars before they launch. Loading a level goes through the world's build list,
 * and a level counts as running once a chef can be controlled. The last test checks the progress
 * record alone, on settings of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"
#include "game/managers/CampaignProgress.h"
#include "game/managers/GameManager.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/MenuPanelUI.h"
#include "play/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Managers::CampaignProgress;
using Stovenic::UI::LevelSelectUI;
using Stovenic::UI::MenuPanelUI;

// The shipped content with the level select on, as the desktop and the browser play it, from a
// launch into the default kitchen.
class LevelSelectTest : public testsupport::WorldFixture {
  protected:
    LevelSelectTest() {
        LevelSelectUI::SetEnabled(true);
        world.SetBuildList(
            play::GameScenes(std::filesystem::path(STOVENIC_SOURCE_DIR) / "content"));
    }
    // Both calls act on static state that outlives the world. TakePlayAtOnce is called for its
    // effect only, so its result is dropped.
    ~LevelSelectTest() override {
        LevelSelectUI::SetEnabled(false);
        LevelSelectUI::TakePlayAtOnce();
    }

    // A failed ASSERT leaves only this function and not the calling test, which is why callers go
    // on to assert that the level select is open.
    void Launch() {
        ASSERT_TRUE(world.LoadSceneNow("Kitchen"));
        RunFor(1.5);
        world.Input().PerformAction("Start@Menu");
        RunFor(1.0);  // the title notices the press at its next one-second look
    }
    LevelSelectUI& Select() {
        LevelSelectUI* select = LevelSelectUI::Current();
        EXPECT_NE(select, nullptr);
        return *select;
    }
    engine::Button* ButtonOf(int level) { return Select().buttons[level]->GetButton(); }
    // Finding a chef is not enough, because its object is active before play begins; the level has
    // started when at least one controller is enabled.
    bool LevelStarted() {
        std::vector<Stovenic::Player::PlayerController*> chefs;
        world.GetScene().FindAllActive(chefs);
        for (auto* chef : chefs)
            if (chef->Enabled()) return true;
        return false;
    }
};

TEST_F(LevelSelectTest, AfterTheTitleOnlyTheFirstKitchenIsOpenAndStartPlaysItWithoutATitle) {
    Launch();
    ASSERT_TRUE(Select().IsOpen());
    EXPECT_TRUE(ButtonOf(0)->interactable);
    for (int level = 1; level < 6; ++level) EXPECT_FALSE(ButtonOf(level)->interactable) << level;
    EXPECT_FALSE(ButtonOf(2)->Click()) << "the default kitchen is third and locked";

    world.Input().PerformAction("Start@Menu");
    Step();
    Step();
    EXPECT_EQ(world.GetScene().Name(), "first-shift");
    // Straight into "Ready?" and "GO": no title, no level select.
    RunFor(4.5);
    EXPECT_FALSE(MenuPanelUI::Instance()->initialMenu->ActiveInHierarchy());
    EXPECT_FALSE(Select().IsOpen());
    EXPECT_TRUE(LevelStarted());
}

TEST_F(LevelSelectTest, AStarOpensTheNextKitchenAndAClickOnItLoadsIt) {
    // One star here opens button 1 only. Button 2 stays locked until "two-soups" has a star too,
    // as the next test sets up.
    CampaignProgress(world.GetSettings()).Record("first-shift", 80, 1);
    Launch();
    ASSERT_TRUE(Select().IsOpen());
    EXPECT_TRUE(ButtonOf(1)->interactable);
    EXPECT_FALSE(ButtonOf(2)->interactable);
    EXPECT_TRUE(ButtonOf(1)->Click());
    Step();
    EXPECT_EQ(world.GetScene().Name(), "two-soups");
}

TEST_F(LevelSelectTest, ChoosingThisScenesOwnLevelPlaysItInPlace) {
    CampaignProgress progress(world.GetSettings());
    progress.Record("first-shift", 80, 1);
    progress.Record("two-soups", 80, 2);
    Launch();
    ASSERT_TRUE(Select().IsOpen());
    // The name alone could not tell this scene from a fresh load of the same kitchen, so its
    // address is compared as well.
    const engine::Scene* before = &world.GetScene();
    // Levels count from 0, so 2 is the third kitchen.
    EXPECT_EQ(Select().FirstShown(), 2) << "the kitchen of the launch, now open";
    world.Input().PerformAction("Start@Menu");
    RunFor(5.0);
    EXPECT_EQ(&world.GetScene(), before);
    EXPECT_EQ(world.GetScene().Name(), "Kitchen");
    EXPECT_TRUE(LevelStarted());
}

TEST_F(LevelSelectTest, AGameOverKeepsTheProgressAndNextPlaysTheNextKitchen) {
    Launch();
    world.Input().PerformAction("Start@Menu");
    RunFor(0.1);
    ASSERT_EQ(world.GetScene().Name(), "first-shift");
    MenuPanelUI* menus = MenuPanelUI::Instance();
    engine::GameObject* next = menus->nextButton_GameOver->gameObject();
    EXPECT_FALSE(next->ActiveInHierarchy());

    // No star: progress kept, but Next stays hidden.
    menus->gameOverMenu->SetActive(true);
    // The menu was opened by hand because a button under an inactive parent is never active in the
    // hierarchy; from here on a hidden Next is not just the closed menu's doing.
    MenuPanelUI::OnGameOver.Raise(20, 0);
    EXPECT_FALSE(next->ActiveInHierarchy());
    MenuPanelUI::OnGameOver.Raise(95, 2);
    EXPECT_TRUE(next->ActiveInHierarchy());
    // A new object reads the result back, which shows that it was kept in the settings and not
    // just in the menu.
    CampaignProgress progress(world.GetSettings());
    EXPECT_EQ(progress.Stars("first-shift"), 2);
    EXPECT_EQ(progress.Best("first-shift"), 95);

    EXPECT_TRUE(menus->nextButton_GameOver->Click());
    RunFor(0.1);
    EXPECT_EQ(world.GetScene().Name(), "two-soups");
    RunFor(4.5);
    EXPECT_TRUE(LevelStarted()) << "Next starts the level without the title";
}

TEST_F(LevelSelectTest, RestartPlaysTheSameKitchenAgainWithoutTheTitle) {
    Launch();
    world.Input().PerformAction("Start@Menu");
    RunFor(4.5);
    ASSERT_EQ(world.GetScene().Name(), "first-shift");
    ASSERT_TRUE(LevelStarted());
    MenuPanelUI::Instance()->restartButton_Pause->Click();
    RunFor(0.1);
    EXPECT_EQ(world.GetScene().Name(), "first-shift");
    // The restarted level goes through its opening again before the chefs are enabled, so it gets
    // the same wait as the first start.
    RunFor(4.5);
    EXPECT_TRUE(LevelStarted());
}

TEST(CampaignProgressTest, KeepsTheMostStarsAndTheBestScore) {
    engine::Settings settings;
    CampaignProgress progress(settings);
    EXPECT_FALSE(progress.HasPlayed("a"));
    EXPECT_EQ(progress.Stars("a"), 0);
    struct Game {
        int score, stars, bestAfter, starsAfter;
    };
    // Score and stars are kept apart: after {60, 1}, the game {40, 2} leaves the best at 60 but
    // raises the stars to 2. The first game counts even below zero, so -10 becomes the best and
    // does not lose to a default of 0.
    const Game games[] = {
        {-10, 0, -10, 0}, {60, 1, 60, 1}, {40, 2, 60, 2}, {55, 0, 60, 2}, {130, 3, 130, 3}};
    for (const Game& g : games) {
        progress.Record("a", g.score, g.stars);
        EXPECT_EQ(progress.Best("a"), g.bestAfter) << g.score;
        EXPECT_EQ(progress.Stars("a"), g.starsAfter) << g.score;
    }
    EXPECT_EQ(progress.Stars("b"), 0);
    // A value set by hand out of range reads within it.
    settings.SetFloat("campaign.b.stars", 7.0f);
    EXPECT_EQ(progress.Stars("b"), 3);
}

}  // namespace
