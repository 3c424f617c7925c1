/*
 * Sends selection moves and touches through the world's UiSystem and checks which control they
 * reach. Four buttons stand at fixed points, and tests that look at clicks call Listen first,
 * which makes every click add the button's name to clicked. Each touch has a number that ties its
 * down, move and up calls together, so several fingers can be followed at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::UiSystem;
using Move = engine::UiSystem::MoveDirection;

// A pause menu: resume, restart and quit in a row, a settings button below restart.
class UiSystemTest : public ::testing::Test, protected testsupport::UiTestScene {
  protected:
    UiSystem& ui = world.Ui();
    // The buttons are created in declaration order, so resume is the first control, where a move
    // lands when nothing is selected.
    Button* resume = MakeButton("resume", {400, 400});
    Button* restart = MakeButton("restart", {640, 400});
    Button* quit = MakeButton("quit", {880, 400});
    Button* settings = MakeButton("settings", {640, 200});
    std::vector<std::string> clicked;

    Button* MakeButton(const char* name, engine::Vec2 centre) {
        return Element(name, centre, {160, 60})->gameObject()->AddComponent<Button>();
    }
    // Every click is written down by the button's name.
    void Listen() {
        listeners_.reserve(4);  // the buttons keep the listeners' addresses
        // Four buttons fill the reserved space exactly. With a fifth, push_back could move the
        // listeners that the buttons already point to, so the reserve has to grow with this list.
        for (Button* b : {resume, restart, quit, settings}) {
            listeners_.push_back({this, b->gameObject()->Name()});
            b->OnClick.AddCallable(&listeners_.back());
        }
    }
    std::string SelectedName() const { return ui.Selected() ? ui.Selected()->Name() : "none"; }

  private:
    struct Listener {
        UiSystemTest* test;
        std::string name;
        void operator()() const { test->clicked.push_back(name); }
    };
    std::vector<Listener> listeners_;
};

TEST_F(UiSystemTest, SelectionIsSetClearedAndForgottenWhenItsObjectGoes) {
    std::vector<GameObject*> changes;
    auto record = [&changes](GameObject* go) { changes.push_back(go); };
    ui.OnSelectionChanged.AddCallable(&record);
    ui.SetSelected(restart->gameObject());
    ui.SetSelected(restart->gameObject());  // no change
    EXPECT_EQ(ui.Selected(), restart->gameObject());
    ui.ClearSelection();
    // Three calls leave two entries: selecting the same object again is silent, and clearing
    // reports null.
    EXPECT_EQ(changes, (std::vector<GameObject*>{restart->gameObject(), nullptr}));

    ui.SetSelected(quit->gameObject());
    Scene().Destroy(quit->gameObject());
    // Carries out the pending removal. The system must then return null instead of a pointer to
    // the dead object.
    Scene().FlushDestroyed();
    EXPECT_EQ(ui.Selected(), nullptr);
    ui.OnSelectionChanged.RemoveCallable(&record);
}

TEST_F(UiSystemTest, MovingTheSelectionPicksTheNearestControlThatWay) {
    EXPECT_TRUE(ui.MoveSelection(Move::Right));  // nothing selected: the first control
    EXPECT_EQ(SelectedName(), "resume");
    struct Step {
        Move move;
        const char* lands;
        bool moved;
    };
    // The steps follow on from one another, starting at resume. Nothing lies to the right of quit,
    // so that move returns false and the selection stays. Down from quit reaches settings although
    // it is 240 units to the left, and up from there picks restart, straight above, over its two
    // neighbours.
    for (const Step& s : {Step{Move::Right, "restart", true}, Step{Move::Right, "quit", true},
                          Step{Move::Right, "quit", false}, Step{Move::Down, "settings", true},
                          Step{Move::Up, "restart", true}, Step{Move::Left, "resume", true}}) {
        EXPECT_EQ(ui.MoveSelection(s.move), s.moved) << s.lands;
        EXPECT_EQ(SelectedName(), s.lands);
    }
    ui.SetSelected(restart->gameObject());
    // Settings is the one control below the row, so locking it leaves the move with nowhere to go.
    settings->interactable = false;
    EXPECT_FALSE(ui.MoveSelection(Move::Down));  // the locked one is skipped
    EXPECT_EQ(SelectedName(), "restart");
}

TEST_F(UiSystemTest, SubmitClicksTheSelectedButton) {
    Listen();
    EXPECT_FALSE(ui.SubmitSelected());
    ui.SetSelected(quit->gameObject());
    EXPECT_TRUE(ui.SubmitSelected());
    EXPECT_EQ(clicked, (std::vector<std::string>{"quit"}));
}

TEST_F(UiSystemTest, ATouchClicksWhenItLiftsOverTheButtonItStartedOn) {
    Listen();
    ui.PointerDown(1, {640, 400});
    // The finger may drift: {650, 410} still lies inside restart, which is 160 by 60 around {640,
    // 400}.
    ui.PointerUp(1, {650, 410});
    ui.PointerDown(2, {400, 400});
    ui.PointerUp(2, {640, 400});  // slid off onto another button
    ui.PointerDown(3, {20, 20});  // nothing there
    ui.PointerUp(3, {20, 20});
    EXPECT_EQ(clicked, (std::vector<std::string>{"restart"}));

    // A group on the button's own object locks it just as one on a parent would.
    settings->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
    ui.PointerDown(4, {640, 200});
    ui.PointerUp(4, {640, 200});
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(UiSystemTest, TouchesFindTheTopCanvasInScreenPixels) {
    Listen();
    // An overlay canvas at half scale with its own button over "restart".
    GameObject* overlayRoot = Scene().CreateObject("overlay");
    overlayRoot->AddComponent<engine::RectTransform>();
    auto* overlay = overlayRoot->AddComponent<engine::Canvas>();
    overlay->sortingOrder = 5;
    overlay->scaleFactor = 2.0f;
    auto* ok =
        Element("ok", {320, 200}, {40, 40}, overlayRoot->GetComponent<engine::RectTransform>())
            ->gameObject()
            ->AddComponent<Button>();
    // In pixels ok is centred at {640, 400} and reaches from x 600 to 680, in front of restart,
    // which spans 560 to 720.
    EXPECT_EQ(ui.ButtonAt({640, 400}), ok);
    EXPECT_EQ(ui.ButtonAt({560, 400}), restart);  // outside ok's 80 pixels
    // The fixture's canvas sorts between -1 and 5, so it is now the one on top.
    overlay->sortingOrder = -1;
    EXPECT_EQ(ui.ButtonAt({640, 400}), restart);
}

TEST_F(UiSystemTest, AStickFollowsItsOwnFingerWhileAnotherTouchPressesAButton) {
    Listen();
    Scene().BeginBuild();
    engine::RectTransform* ring = Element("ring", {150, 150}, {200, 200});
    auto* stick = ring->gameObject()->AddComponent<engine::Joystick>();
    // The ring is its own touch zone here. No thumb is set, and the stick has to work without one.
    stick->background = ring;
    Scene().EndBuild();

    ui.PointerDown(7, {150, 150});
    ui.PointerDown(8, {880, 400});
    ui.PointerMove(7, {150, 250});
    ui.PointerMove(8, {100, 100});  // the button finger does not steer the stick
    // Finger 7 went up by 100, the full radius of the ring. Had finger 8 been followed as well,
    // its move would have changed this value.
    EXPECT_EQ(stick->Value(), (engine::Vec2{0, 1}));
    // This finger wandered to {100, 100} on the way, but it started on quit and lifts over quit,
    // and that decides the click.
    ui.PointerUp(8, {880, 400});
    EXPECT_EQ(clicked, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(stick->IsPressed());
    ui.PointerUp(7, {150, 250});
    EXPECT_FALSE(stick->IsPressed());

    ui.PointerDown(9, {150, 150});
    // No PointerUp follows for touch 9, so cancelling has to release the stick in its place.
    ui.CancelPointers();
    EXPECT_FALSE(stick->IsPressed());
}

}  // namespace
