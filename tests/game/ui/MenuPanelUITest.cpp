/*
 * Exercises the initial, pause and game-over menus through the panel's static calls and checks
 * their visibility, alpha, selection, stars, callbacks and hold on the world's time scale. The
 * fixture builds the menus by hand under an inactive parent and activates it once the references
 * are set, so the panel is created complete. PauseUnpause and GameOverMenu are toggles: one call
 * opens and the next closes. Opening freezes time at once, while closing hides the menu at once
 * but frees time only when the fade-out ends. Many tests therefore count frames or seconds after a
 * call, and these waits progress even at time scale 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EventProbe.h"
#include "tests/support/KitchenFixture.h"

namespace {

using testsupport::EventProbe;
using testsupport::GameManager;
using testsupport::kFrame;
using testsupport::MenuPanelUI;

constexpr float kTolerance = 1e-3f;

// The three menus with every authored reference, and a game manager that only lends the level's
// star thresholds (40, 80, 120) and the score.
class MenuPanelUITest : public testsupport::KitchenFixture {
  protected:
    MenuPanelUITest() {
        level->star1Score = 40;
        level->star2Score = 80;
        level->star3Score = 120;
        manager = scene().CreateObject("GameManager")->AddComponent<GameManager>();
        manager->level1 = level;
        EXPECT_EQ(GameManager::Instance(), manager);
        // Disabled only after the check above: the manager has to become Instance() first, and it
        // stays reachable for the thresholds while disabled.
        manager->SetEnabled(false);  // its game flow stays out of these tests
        GameManager::SetScore(0);

        engine::GameObject* menus = scene().CreateObject("Menus");
        menus->SetActive(false);  // created once its references are set, as when loaded
        initialMenu = Menu("InitialMenu", *menus);
        pauseMenu = Menu("PauseMenu", *menus);
        gameOverMenu = Menu("GameOverMenu", *menus);
        panel = menus->AddComponent<MenuPanelUI>();
        panel->initialMenu = initialMenu;
        panel->pauseMenu = pauseMenu;
        panel->gameOverMenu = gameOverMenu;
        panel->resumeButton_Pause = ButtonIn(*pauseMenu, "Resume");
        panel->restartButton_Pause = ButtonIn(*pauseMenu, "RestartPause");
        panel->quitButton_Pause = ButtonIn(*pauseMenu, "QuitPause");
        panel->restartButton_GameOver = ButtonIn(*gameOverMenu, "RestartGameOver");
        panel->quitButton_GameOver = ButtonIn(*gameOverMenu, "QuitGameOver");
        panel->firstSelectedPauseMenu = panel->resumeButton_Pause->gameObject();
        panel->firstSelectedGameOverMenu = panel->restartButton_GameOver->gameObject();
        panel->star1 = StarIn(*gameOverMenu);
        panel->star2 = StarIn(*gameOverMenu);
        panel->star3 = StarIn(*gameOverMenu);
        panel->scoreStar1Text = LabelIn(*gameOverMenu);
        panel->scoreStar2Text = LabelIn(*gameOverMenu);
        panel->scoreStar3Text = LabelIn(*gameOverMenu);
        panel->scoreText = LabelIn(*gameOverMenu);

        world.SetTimeScale(0.0f);  // left frozen by a scene before this one
        menus->SetActive(true);
        Step(kFrame);
    }

    static float Alpha(const engine::GameObject* menu) {
        return menu->GetComponent<engine::CanvasGroup>()->Alpha();
    }
    // The array holds pointers to the panel's handles, so one dereference gives the handle and the
    // arrow then reaches the image. Index 0 is the first star, and x stands for the whole scale.
    float StarScale(int star) const {
        const engine::Handle<engine::Image>* stars[] = {&panel->star1, &panel->star2,
                                                        &panel->star3};
        return (*stars[star])->transform()->LocalScale().x;
    }
    // Steps whole frames, for tests in which one frame more or less decides the result.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step(kFrame);
    }
    // Frames until the menus' 0.5 s fades have ended.
    static constexpr int kFadeFrames = 32;

    GameManager* manager = nullptr;
    MenuPanelUI* panel = nullptr;
    engine::GameObject* initialMenu = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    engine::GameObject* gameOverMenu = nullptr;

  private:
    engine::GameObject* Menu(const char* name, engine::GameObject& parent) {
        engine::GameObject* menu = scene().CreateObject(name, parent.transform());
        menu->AddComponent<engine::RectTransform>();
        menu->AddComponent<engine::CanvasGroup>();  // authored at alpha 1
        return menu;
    }
    // The button is found later through the panel's reference; the name only labels the object in
    // the scene.
    engine::Button* ButtonIn(engine::GameObject& menu, const char* name) {
        engine::GameObject* go = scene().CreateObject(name, menu.transform());
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Button>();
    }
    engine::Image* StarIn(engine::GameObject& menu) {
        return scene().CreateObject("Star", menu.transform())->AddComponent<engine::Image>();
    }
    engine::TextLabel* LabelIn(engine::GameObject& menu) {
        return scene().CreateObject("Label", menu.transform())->AddComponent<engine::TextLabel>();
    }
};

TEST_F(MenuPanelUITest, CreationHidesTheThreeMenusAndTheSceneStartsUnfrozen) {
    for (const engine::GameObject* menu : {initialMenu, pauseMenu, gameOverMenu}) {
        SCOPED_TRACE(menu->Name());
        EXPECT_FALSE(menu->ActiveSelf());
        // The menus were authored at alpha 1, so 0 shows that the panel itself cleared them.
        EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
    }
    // The fixture left the scale at 0 before creation, so 1 can only come from setting it anew.
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(MenuPanelUITest, TheInitialMenuFadesInOverTwoSecondsAndHidesAtOnceWithoutTouchingTime) {
    MenuPanelUI::InitialMenuSetActive(true);
    EXPECT_TRUE(initialMenu->ActiveSelf());
    RunSeconds(1.0);
    EXPECT_GT(Alpha(initialMenu), 0.1f);
    EXPECT_LT(Alpha(initialMenu), 0.9f);
    RunSeconds(1.0);
    EXPECT_NEAR(Alpha(initialMenu), 1.0f, kTolerance);
    MenuPanelUI::InitialMenuSetActive(false);
    EXPECT_FALSE(initialMenu->ActiveSelf());
    // The object is already inactive, yet its alpha still runs down to 0, which lets a later
    // opening fade in from nothing.
    RunSeconds(2.0);
    EXPECT_NEAR(Alpha(initialMenu), 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(MenuPanelUITest, PauseFreezesAtOnceAndResumeLetsTimeRunHalfASecondAfterThePress) {
    MenuPanelUI::PauseUnpause();
    EXPECT_TRUE(pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    // Opening a menu also moves the selection to its authored first button, so it can be used
    // without a pointer.
    EXPECT_EQ(world.Ui().Selected(), panel->resumeButton_Pause->gameObject());
    Frames(kFadeFrames);
    EXPECT_NEAR(Alpha(pauseMenu), 1.0f, kTolerance);

    MenuPanelUI::PauseUnpause();
    EXPECT_FALSE(pauseMenu->ActiveSelf());  // vanishes at the press
    // One frame short of the fade's end: after 31 frames time must still stand, and the 32nd
    // releases it.
    Frames(kFadeFrames - 1);
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);  // still frozen during the fade-out
    Step(kFrame);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    EXPECT_NEAR(Alpha(pauseMenu), 0.0f, kTolerance);
    EXPECT_FALSE(pauseMenu->ActiveSelf());
}

// A pause press during the closing fade opens the menu again; the end of that fade must then
// neither hide the reopened menu nor let time run.
class ReopenDuringFadeTest : public MenuPanelUITest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of frames between the close and the reopening; at 0 both presses
// fall in the same frame.
TEST_P(ReopenDuringFadeTest, TheEarlierCloseLeavesTheReopenedMenuAlone) {
    MenuPanelUI::PauseUnpause();
    Frames(kFadeFrames);
    MenuPanelUI::PauseUnpause();
    Frames(GetParam());
    MenuPanelUI::PauseUnpause();
    ASSERT_TRUE(pauseMenu->ActiveSelf());
    // Twice the fade length covers both the moment the old fade would have ended and the end of
    // the new one. The check runs in every frame because a menu that vanished for a single frame
    // would escape a check at the end.
    for (int i = 0; i < 2 * kFadeFrames; ++i) {
        Step(kFrame);
        ASSERT_TRUE(pauseMenu->ActiveSelf()) << "frame " << i;
        ASSERT_FLOAT_EQ(world.TimeScale(), 0.0f) << "frame " << i;
    }
    EXPECT_NEAR(Alpha(pauseMenu), 1.0f, kTolerance);

    MenuPanelUI::PauseUnpause();  // a later close works as ever
    Frames(kFadeFrames);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(pauseMenu->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(FramesIntoTheFade, ReopenDuringFadeTest,
                         ::testing::Values(0, 1, 16, 31));  // 31: the last frame of the fade

struct Stars {
    int score;
    int stars;
};

class GameOverStarsTest : public MenuPanelUITest, public ::testing::WithParamInterface<Stars> {};

TEST_P(GameOverStarsTest, TheGameOverMenuShowsTheThresholdsTheScoreAndTheStarsEarned) {
    const Stars s = GetParam();
    GameManager::SetScore(s.score);
    // The probe has to listen before the menu opens, since the event is raised inside that call.
    EventProbe<int, int> gameOver{MenuPanelUI::OnGameOver, world};
    MenuPanelUI::GameOverMenu();
    EXPECT_TRUE(gameOverMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    EXPECT_EQ(world.Ui().Selected(), panel->restartButton_GameOver->gameObject());
    EXPECT_EQ(panel->scoreStar1Text->Text(), "40");
    EXPECT_EQ(panel->scoreStar2Text->Text(), "80");
    EXPECT_EQ(panel->scoreStar3Text->Text(), "120");
    EXPECT_EQ(panel->scoreText->Text(), "Score " + std::to_string(s.score));
    // All stars start from nothing at the opening, earned or not.
    for (int star = 0; star < 3; ++star) EXPECT_FLOAT_EQ(StarScale(star), 0.0f);
    ASSERT_EQ(gameOver.Count(), 1u);
    EXPECT_EQ(gameOver[0].args, std::make_tuple(s.score, s.stars));

    // Each star has a second of its own, so three seconds are enough for the full row.
    RunSeconds(3.0);  // on real time, although the game is frozen
    EXPECT_NEAR(Alpha(gameOverMenu), 1.0f, kTolerance);
    for (int star = 0; star < 3; ++star) {
        SCOPED_TRACE(star);
        // With two stars earned, indices 0 and 1 grow to full size and index 2 stays at 0.
        EXPECT_NEAR(StarScale(star), star < s.stars ? 1.0f : 0.0f, kTolerance);
    }
}

// Each threshold is tried from both sides and belongs to the higher rank: 39 earns nothing, 40
// earns one star. Scores far above the last threshold stop at three stars, and a negative score
// gives none.
INSTANTIATE_TEST_SUITE_P(Thresholds40To120, GameOverStarsTest,
                         ::testing::Values(Stars{39, 0}, Stars{40, 1}, Stars{79, 1}, Stars{80, 2},
                                           Stars{119, 2}, Stars{120, 3}, Stars{500, 3},
                                           Stars{-10, 0}));

// The second round matters because the first leaves all three stars at full scale; without a reset
// on opening, the checks for 0 would fail there.
TEST_F(MenuPanelUITest, TheStarsPopOneAfterAnotherAndEveryOpeningReplaysThem) {
    GameManager::SetScore(120);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        MenuPanelUI::GameOverMenu();
        EXPECT_FLOAT_EQ(StarScale(0), 0.0f);
        EXPECT_FLOAT_EQ(StarScale(2), 0.0f);
        RunSeconds(1.0);
        EXPECT_NEAR(StarScale(0), 1.0f, kTolerance);
        EXPECT_NEAR(StarScale(1), 0.0f, kTolerance);
        RunSeconds(1.0);
        EXPECT_NEAR(StarScale(1), 1.0f, kTolerance);
        EXPECT_NEAR(StarScale(2), 0.0f, kTolerance);
        RunSeconds(1.0);
        EXPECT_NEAR(StarScale(2), 1.0f, kTolerance);
        MenuPanelUI::GameOverMenu();  // closes it
        EXPECT_FALSE(gameOverMenu->ActiveSelf());
        // Longer than the half-second fade-out, so time is running again before the next round
        // opens the menu.
        RunSeconds(1.0);
        EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    }
}

TEST_F(MenuPanelUITest, GameOverFromThePauseMenuClosesItAndTimeStaysFrozen) {
    MenuPanelUI::PauseUnpause();
    // The pause menu is still fading in when the game ends, so its opening fade must give way to
    // the closing one.
    Frames(4);
    MenuPanelUI::GameOverMenu();
    EXPECT_FALSE(pauseMenu->ActiveSelf());
    EXPECT_TRUE(gameOverMenu->ActiveSelf());
    EXPECT_EQ(world.Ui().Selected(), panel->restartButton_GameOver->gameObject());
    RunSeconds(2.0);  // the pause menu's fade-out ends while the game-over menu is open
    // The end of the pause menu's fade normally releases time; here it must not, because another
    // menu now holds the freeze.
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    EXPECT_NEAR(Alpha(pauseMenu), 0.0f, kTolerance);
    EXPECT_TRUE(gameOverMenu->ActiveSelf());
}

// Which callback a button raises, and whether the game-over menu is open when it is raised.
struct Press {
    // A name and not a pointer, because the test values are made before any fixture has built its
    // buttons.
    const char* button;
    bool inPauseMenu;
    const char* raised;
    bool gameOverOpenAtRaise;
};

// GoogleTest finds this through the type's namespace and prints the button's name for a case in
// place of the struct's raw bytes.
void PrintTo(const Press& p, std::ostream* os) { *os << p.button; }

class MenuButtonTest : public MenuPanelUITest, public ::testing::WithParamInterface<Press> {
  protected:
    // Turns the case's name into the live button; any name not listed falls through to the
    // game-over menu's quit button.
    engine::Button* Pressed() const {
        const std::string name = GetParam().button;
        if (name == "resumeButton_Pause") return panel->resumeButton_Pause.Get();
        if (name == "restartButton_Pause") return panel->restartButton_Pause.Get();
        if (name == "quitButton_Pause") return panel->quitButton_Pause.Get();
        if (name == "restartButton_GameOver") return panel->restartButton_GameOver.Get();
        return panel->quitButton_GameOver.Get();
    }
    // A callback that notes its name and the menu's state at the moment of the raise. The three
    // instances write to the same two vectors, so the order of raises would show as well.
    struct Seen {
        const char* name;
        std::vector<std::string>* raised;
        std::vector<bool>* gameOverOpen;
        engine::GameObject* gameOverMenu;
        void operator()() {
            raised->push_back(name);
            gameOverOpen->push_back(gameOverMenu->ActiveSelf());
        }
    };
    std::vector<std::string> raised;
    std::vector<bool> gameOverOpen;
    // The menu pointer starts as null and must be filled in before the first raise, because the
    // call dereferences it.
    Seen resume{"OnResumeButton", &raised, &gameOverOpen, nullptr};
    Seen restart{"OnRestartButton", &raised, &gameOverOpen, nullptr};
    Seen quit{"OnQuitButton", &raised, &gameOverOpen, nullptr};
};

TEST_P(MenuButtonTest, EachButtonRaisesItsCallbackAndRestartTogglesTheGameOverMenuFirst) {
    for (Seen* s : {&resume, &restart, &quit}) s->gameOverMenu = gameOverMenu;
    MenuPanelUI::OnResumeButton.AddCallable(&resume);
    MenuPanelUI::OnRestartButton.AddCallable(&restart);
    MenuPanelUI::OnQuitButton.AddCallable(&quit);
    if (GetParam().inPauseMenu)
        MenuPanelUI::PauseUnpause();
    else
        MenuPanelUI::GameOverMenu();

    EXPECT_TRUE(Pressed()->Click());
    // Comparing the whole vector also proves that no other callback was raised along with the
    // expected one.
    EXPECT_EQ(raised, std::vector<std::string>{GetParam().raised});
    EXPECT_EQ(gameOverOpen, std::vector<bool>{GetParam().gameOverOpenAtRaise});

    // A disabled panel has let go of its buttons.
    panel->SetEnabled(false);
    Pressed()->Click();
    // The count stays at one: the click after disabling added nothing.
    EXPECT_EQ(raised.size(), 1u);
    // The callbacks are static and hold the addresses of this fixture's members, so they must be
    // removed before the fixture goes, or a later raise would call into destroyed objects.
    MenuPanelUI::OnResumeButton.RemoveCallable(&resume);
    MenuPanelUI::OnRestartButton.RemoveCallable(&restart);
    MenuPanelUI::OnQuitButton.RemoveCallable(&quit);
}

// The last value of each case shows the toggle: restart from the pause menu finds the game-over
// menu closed and opens it before the raise, so true; from the game-over menu the same step closes
// it, so false. Resume and quit leave it as it was.
INSTANTIATE_TEST_SUITE_P(
    FiveButtons, MenuButtonTest,
    ::testing::Values(Press{"resumeButton_Pause", true, "OnResumeButton", false},
                      Press{"restartButton_Pause", true, "OnRestartButton", true},
                      Press{"quitButton_Pause", true, "OnQuitButton", false},
                      Press{"restartButton_GameOver", false, "OnRestartButton", false},
                      Press{"quitButton_GameOver", false, "OnQuitButton", true}));

}  // namespace
