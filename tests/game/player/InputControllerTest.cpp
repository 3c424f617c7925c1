/*
 * Drives the input controller of a two-chef scene through named input actions and through
 * operations called by name, then checks which events come out, which chef is active and which
 * action map is current. The fixture starts the scene in its constructor, and its probes count
 * every event they hear, so tests compare counts before and after a press. Gameplay has to be
 * enabled before the gameplay actions reach the controller. Each switch then toggles from the
 * state the previous one left.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/input/InputActionMap.h"
#include "engine/reflect/OperationRegistry.h"
#include "tests/support/ChefFixture.h"
#include "tests/support/EventProbe.h"

namespace {

using testsupport::ChefFixture;
using testsupport::InputController;
using testsupport::kFrame;
using Index = InputController::PlayerControllerIndex;

class InputControllerTest : public ChefFixture {
  protected:
    // Members are initialised before a constructor body runs, so the probes below are already
    // listening when the scene starts.
    InputControllerTest() { Start(); }

    const std::string& CurrentMap() { return playerInput->CurrentActionMap()->Name(); }
    // The index counts from the first event the probe heard, including the one raised by enabling
    // gameplay, and must be below Count().
    Index Switched(std::size_t i) const { return std::get<0>(switches[i].args); }
    // A performed action is only delivered during a frame, so without the step the checks that
    // follow would see the old state.
    void PerformNow(const char* action) {
        Perform(action);
        Step(kFrame);
    }

    // This event is static, so the probe hears every InputController in the world, not just the
    // one in `input`.
    testsupport::EventProbe<Index> switches{InputController::OnSwitchPlayerController, world};
    testsupport::EventProbe<> menuStarts{input->OnStartPressedAtMenu, world};
    testsupport::EventProbe<> playerStarts{input->OnStartPressedAtPlayer, world};
};

TEST_F(InputControllerTest, SwitchAvatarThreeTimesGoesSecondFirstSecond) {
    EnableGameplay();
    ASSERT_EQ(switches.Count(), 1u);  // the level start's first avatar
    log.Clear();

    // Event 0 came from the level start, so press i is event i + 1 and brings the total to i + 2.
    // The first press gives two events, the second of them naming Second, and one log line,
    // because the log was cleared after the start.
    const Index expected[] = {Index::Second, Index::First, Index::Second};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        PerformNow("SwitchAvatar");
        ASSERT_EQ(switches.Count(), i + 2);
        EXPECT_EQ(Switched(i + 1), expected[i]);
        EXPECT_EQ(log.Count("Player Changes"), static_cast<int>(i + 1));
        const bool first = expected[i] == Index::First;
        EXPECT_EQ(input->_isFirstPlayerControllerActive, first);
        EXPECT_EQ(chef1.controller->IsActive(), first);
        EXPECT_EQ(chef2.controller->IsActive(), !first);
    }
}

TEST_F(InputControllerTest, AfterDisablingAllTheActionIsGoneButTheButtonStillSwitches) {
    EnableGameplay();
    input->DisableAllPlayerControllers();
    EXPECT_FALSE(chef1.controller->IsActive());
    EXPECT_FALSE(chef2.controller->IsActive());
    EXPECT_FALSE(input->_isFirstPlayerControllerActive);
    // Taken after the disabling, so that only events from the presses below are compared.
    const std::size_t raised = switches.Count();

    PerformNow("SwitchAvatar");
    EXPECT_EQ(switches.Count(), raised);
    EXPECT_FALSE(chef1.controller->IsActive());

    // Disabling everything left the first-chef flag false, so the toggle picks the first chef,
    // although the first chef was also the last one active.
    ASSERT_TRUE(engine::OperationRegistry::Call(*input->gameObject(), "HandleSwitchAvater"));
    EXPECT_TRUE(chef1.controller->IsActive());
    ASSERT_EQ(switches.Count(), raised + 1);
    EXPECT_EQ(switches.Last().args, std::make_tuple(Index::First));
    EXPECT_EQ(log.Count("Player Changes"), 1);
}

TEST_F(InputControllerTest, EnablingGameplayTwiceSwitchesTheMapTwiceButSubscribesOnce) {
    input->EnableGameplayControls();
    input->EnableGameplayControls();
    EXPECT_EQ(log.Count("[InputController] Enable GamePlayControls"), 2);
    EXPECT_EQ(CurrentMap(), "PlayerControls");
    input->EnableFirstPlayerController();
    // Whatever enabling the chef raises is left out of the comparison. A doubled subscription
    // would show up as two more events for one press.
    const std::size_t raised = switches.Count();
    PerformNow("SwitchAvatar");
    EXPECT_EQ(switches.Count(), raised + 1);
    PerformNow("Start@Player");
    EXPECT_EQ(playerStarts.Count(), 1u);
}

TEST_F(InputControllerTest, EachMapFiresOnlyItsOwnStartAndSwitch) {
    input->EnableMenuControls();
    EXPECT_EQ(log.Count("[InputController] Enable MenuControls"), 1);
    EXPECT_EQ(CurrentMap(), "MenuControls");
    // Both gameplay actions are tried while the menu map is current, and must stay silent.
    PerformNow("Start@Player");
    PerformNow("SwitchAvatar");
    PerformNow("Start@Menu");
    EXPECT_EQ(playerStarts.Count(), 0u);
    EXPECT_EQ(switches.Count(), 0u);
    EXPECT_EQ(menuStarts.Count(), 1u);

    // Enabling gameplay raises a switch of its own, so from here on only the two start counts are
    // compared.
    EnableGameplay();
    EXPECT_EQ(CurrentMap(), "PlayerControls");
    PerformNow("Start@Menu");
    PerformNow("Start@Player");
    EXPECT_EQ(menuStarts.Count(), 1u);
    EXPECT_EQ(playerStarts.Count(), 1u);

    // Back to the menu: the gameplay handlers are gone, the menu's work again.
    input->EnableMenuControls();
    PerformNow("Start@Menu");
    EXPECT_EQ(menuStarts.Count(), 2u);
}

TEST_F(InputControllerTest, TheMenuStartButtonRaisesTheMenuStart) {
    ASSERT_TRUE(engine::OperationRegistry::Call(*input->gameObject(), "OnStartMenu"));
    EXPECT_EQ(menuStarts.Count(), 1u);
}

TEST_F(InputControllerTest, ActionOnlyLogs) {
    input->Action(engine::CallbackContext{});
    EXPECT_EQ(log.Count("Action"), 1);
    EXPECT_EQ(switches.Count(), 0u);
}

TEST_F(InputControllerTest, DeviceAndControlSchemeChangesAreLogged) {
    world.Input().NotifyDeviceLost("<Gamepad>");
    world.Input().NotifyDeviceRegained("<Gamepad>");
    world.Input().SwitchControlScheme("Gamepad");
    Step(kFrame);
    EXPECT_EQ(log.Count("Device Lost"), 1);
    EXPECT_EQ(log.Count("Device Regained"), 1);
    EXPECT_EQ(log.Count("ControlsChanged Gamepad"), 1);
}

TEST_F(InputControllerTest, ADisabledControllerHearsNoDeviceNotifications) {
    input->SetEnabled(false);
    world.Input().NotifyDeviceLost("<Gamepad>");
    Step(kFrame);
    EXPECT_EQ(log.Count("Device Lost"), 0);
}

TEST_F(InputControllerTest, ADestroyedControllerLeavesThePlayerInputSafeToUse) {
    EnableGameplay();
    engine::GameObject* other = scene().CreateObject("Other");
    auto* second = other->AddComponent<InputController>();
    second->playerInput = playerInput;
    // Both controllers now subscribe to the same PlayerInput, so destroying one has to take away
    // its handlers without touching those of the other.
    second->EnableGameplayControls();
    scene().Destroy(other);
    Step(kFrame);
    PerformNow("SwitchAvatar");  // must reach only the live controller
    // Reads the last event rather than a fixed index, so it does not matter what the second
    // controller raised before it went. One live handler moves from the first chef to the second.
    EXPECT_EQ(Switched(switches.Count() - 1), Index::Second);
}

}  // namespace
