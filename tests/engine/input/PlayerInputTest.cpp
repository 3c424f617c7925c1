/*
 * Checks how PlayerInput turns queued input into action callbacks and notifications. Presses,
 * named actions, device changes and scheme switches go into the world's InputSystem queue and are
 * delivered in order when a frame runs, to the actions of the current, enabled map. A Recorder
 * subscribed to both maps and to the notifications writes down what arrives, and most tests
 * compare its lines. Others cover lookup during scene creation, authored defaults, logged
 * authoring faults and replacing the actions from inside a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/log/MemorySink.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

using engine::CallbackContext;
using engine::InputActionAsset;
using engine::PlayerInput;

// Escape and the gamepad's start button are bound in both maps, so the action that fires tells
// which map was current.
InputActionAsset KitchenActions() {
    InputActionAsset asset;
    asset.maps = {
        {"PlayerControls",
         {{"Dash", {"<Keyboard>/space", "<Gamepad>/buttonSouth"}},
          {"SwitchAvatar", {"<Keyboard>/tab", "<Gamepad>/buttonNorth"}},
          {"Start@Player", {"<Keyboard>/escape", "<Gamepad>/start"}}}},
        {"MenuControls", {{"Start@Menu", {"<Keyboard>/escape", "<Gamepad>/start"}}}},
    };
    asset.controlSchemes = {{"Keyboard", {"<Keyboard>"}}, {"Gamepad", {"<Gamepad>"}}};
    return asset;
}

// Writes "<action>" for every performed action, and the device and scheme notifications.
struct Recorder {
    std::vector<std::string> lines;
    // Used only when switchOnAction matches, so a recorder that merely listens may leave it null.
    PlayerInput* input = nullptr;
    std::string switchOnAction;  // this action's handler makes MenuControls current

    void HandlePerformed(const CallbackContext& context) {
        // Recorded before the switch, so the action that causes a map change still appears in the
        // lines.
        lines.push_back(context.action->Name());
        if (context.action->Name() == switchOnAction) input->SwitchCurrentActionMap("MenuControls");
    }
    void HandleLost(PlayerInput& p) { lines.push_back("lost " + p.LastDevice()); }
    void HandleRegained(PlayerInput& p) { lines.push_back("regained " + p.LastDevice()); }
    void HandleControls(PlayerInput& p) { lines.push_back("scheme " + p.CurrentControlScheme()); }
};

class PlayerInputTest : public ::testing::Test {
  protected:
    PlayerInputTest() : world(clock) {
        object = world.GetScene().CreateObject("Input");
        input = object->AddComponent<PlayerInput>();
        // The actions must be in place before the loop below, which subscribes to the action
        // objects inside the two maps.
        input->SetActions(KitchenActions());
        recorder.input = input;
        // Both maps are subscribed, not just the current one, so an action that fires from the
        // wrong map is recorded and not missed.
        for (const char* map : {"PlayerControls", "MenuControls"})
            for (const auto& action : input->FindActionMap(map)->Actions())
                action->performed.Add<&Recorder::HandlePerformed>(&recorder);
        input->OnDeviceLost.Add<&Recorder::HandleLost>(&recorder);
        input->OnDeviceRegained.Add<&Recorder::HandleRegained>(&recorder);
        input->OnControlsChanged.Add<&Recorder::HandleControls>(&recorder);
    }

    void Frame() {
        clock.Advance(1.0 / 60.0);
        world.Frame();
    }

    // Declared before world, which is constructed from it and must be destroyed first.
    engine::ManualClock clock;
    engine::World world;
    engine::GameObject* object = nullptr;
    PlayerInput* input = nullptr;
    Recorder recorder;
};

TEST_F(PlayerInputTest, OnlyTheCurrentEnabledMapFires) {
    struct Case {
        const char* map;
        bool enabled;
        const char* press;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"PlayerControls", true, "<Keyboard>/escape", {"Start@Player"}},
        {"PlayerControls", true, "<Keyboard>/tab", {"SwitchAvatar"}},
        {"PlayerControls", false, "<Keyboard>/escape", {}},
        {"MenuControls", true, "<Keyboard>/escape", {"Start@Menu"}},
        {"MenuControls", true, "<Keyboard>/tab", {}},  // SwitchAvatar is not in the menu map
        {"MenuControls", false, "<Gamepad>/start", {}},
        {"PlayerControls", true, "<Keyboard>/unbound", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.press);
        recorder.lines.clear();
        ASSERT_TRUE(input->SwitchCurrentActionMap(c.map));
        // Disabling comes after the switch, because switching enables the map it makes current.
        if (!c.enabled) input->CurrentActionMap()->Disable();
        world.Input().PressBinding(c.press);
        Frame();
        // A press can also log a scheme change, as "<Gamepad>/start" does when the keyboard scheme
        // is current. Those lines are left out so that only fired actions are compared.
        std::vector<std::string> actions;
        for (const auto& line : recorder.lines)
            if (line.rfind("scheme ", 0) != 0) actions.push_back(line);
        EXPECT_EQ(actions, c.fired);
    }
}

TEST_F(PlayerInputTest, SwitchingMapsDisablesThePreviousOneAndActionsKnowIt) {
    // The same pointer is checked through all the switches below, so it also shows that changing
    // maps does not rebuild the actions.
    engine::InputAction* dash = input->FindAction("Dash");
    ASSERT_NE(dash, nullptr);
    EXPECT_TRUE(dash->Enabled());
    input->SwitchCurrentActionMap("MenuControls");
    EXPECT_FALSE(dash->Enabled());
    EXPECT_FALSE(input->FindActionMap("PlayerControls")->Enabled());
    EXPECT_EQ(input->CurrentActionMap()->Name(), "MenuControls");
    // The menu flow: disable the current map, switch, enable.
    input->CurrentActionMap()->Disable();
    input->SwitchCurrentActionMap("PlayerControls");
    input->CurrentActionMap()->Enable();
    EXPECT_TRUE(dash->Enabled());
    // The map itself is not disabled here; an action also counts as disabled while its object is
    // inactive.
    object->SetActive(false);
    EXPECT_FALSE(dash->Enabled());
}

TEST_F(PlayerInputTest, PerformedArrivesInTheInputStepInQueueOrder) {
    auto& system = world.Input();
    system.PressBinding("<Keyboard>/tab");
    system.PerformAction("Dash", {0.25f, 0.0f});
    system.PressBinding("<Keyboard>/escape");
    system.PerformAction("Start@Menu");  // not in the current map: cannot fire
    EXPECT_TRUE(recorder.lines.empty()) << "nothing is delivered before the frame";
    // All four entries are queued, even "Start@Menu", which cannot fire. The current map is
    // consulted at delivery, so only three lines come out.
    EXPECT_EQ(system.PendingCount(), 4u);
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"SwitchAvatar", "Dash", "Start@Player"}));
    EXPECT_EQ(system.PendingCount(), 0u);
    recorder.lines.clear();
    Frame();
    EXPECT_TRUE(recorder.lines.empty()) << "each press is delivered once";
}

TEST_F(PlayerInputTest, ContextNamesTheControlAndValue) {
    struct Capture {
        std::string control;
        float value = 0;
        double time = 0;
        void Handle(const CallbackContext& c) {
            control = std::string(c.control);
            value = c.ReadFloat();
            time = c.time;
        }
    } capture;
    // Added next to the recorder's handler, as one action can have several subscribers.
    input->FindAction("Dash")->performed.Add<&Capture::Handle>(&capture);
    clock.Advance(2.0);
    world.Input().PressBinding("<Gamepad>/buttonSouth", {0.75f, 0.0f});
    // Calls world.Frame directly because the fixture's Frame would first add 1/60 s, and the
    // captured time would no longer be 2.0.
    world.Frame();
    EXPECT_EQ(capture.control, "<Gamepad>/buttonSouth");
    // ReadFloat takes the first of the two numbers given with the press.
    EXPECT_FLOAT_EQ(capture.value, 0.75f);
    EXPECT_DOUBLE_EQ(capture.time, 2.0);
    world.Input().PerformAction("Dash");
    Frame();
    EXPECT_EQ(capture.control, "") << "an action performed by name names no control";
}

TEST_F(PlayerInputTest, AHandlerThatSwitchesMapsSilencesTheRestOfTheOldMap) {
    // One key bound to two gameplay actions and to the menu's start: the first gameplay action
    // opens the menu, so the second must not fire, and the menu's start waits for the next press.
    input->FindAction("Dash")->AddBinding("<Keyboard>/escape");
    recorder.switchOnAction = "Dash";
    world.Input().PressBinding("<Keyboard>/escape");
    // Both presses are queued before the frame, yet each is matched against the map current when
    // its turn comes. The first fires Dash, which opens the menu and silences Start@Player; the
    // second then finds only Start@Menu.
    world.Input().PressBinding("<Keyboard>/escape");
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Dash", "Start@Menu"}));
}

TEST_F(PlayerInputTest, InputQueuedByAHandlerWaitsForTheNextFrame) {
    struct Chain {
        engine::InputSystem* system;
        // Queues from inside delivery. If the running frame also drained new entries, SwitchAvatar
        // would already show up after the first Frame, and handlers that keep queueing could hold
        // the frame forever.
        void Handle(const CallbackContext&) { system->PerformAction("SwitchAvatar"); }
    } chain{&world.Input()};
    input->FindAction("Dash")->performed.Add<&Chain::Handle>(&chain);
    world.Input().PerformAction("Dash");
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Dash"}));
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Dash", "SwitchAvatar"}));
}

TEST_F(PlayerInputTest, InactiveOrDisabledPlayerInputHearsNothing) {
    object->SetActive(false);
    world.Input().PerformAction("Dash");
    world.Input().NotifyDeviceLost("<Gamepad>");
    // Delivery to an inactive input drops the entries rather than saving them, so the single Dash
    // at the end comes from the last press alone.
    Frame();
    EXPECT_TRUE(recorder.lines.empty());
    object->SetActive(true);
    input->SetEnabled(false);
    world.Input().PerformAction("Dash");
    Frame();
    EXPECT_TRUE(recorder.lines.empty());
    input->SetEnabled(true);
    world.Input().PerformAction("Dash");
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Dash"}));
}

TEST_F(PlayerInputTest, MissingNamesAreReportedAsAuthoringFaults) {
    engine::MemorySink sink;
    // The action exists in MenuControls, but an unqualified lookup searches only the current map,
    // here PlayerControls.
    EXPECT_EQ(input->FindAction("Start@Menu"), nullptr);
    EXPECT_EQ(
        sink.Count("[PlayerInput] No action named 'Start@Menu' in action map 'PlayerControls'"), 1);
    EXPECT_FALSE(input->SwitchCurrentActionMap("Cutscene"));
    EXPECT_EQ(
        sink.Count("[PlayerInput] No action map named 'Cutscene'; 'PlayerControls' stays current"),
        1);
    // A failed switch must not leave the input without a map: the old one stays current and
    // enabled.
    EXPECT_EQ(input->CurrentActionMap()->Name(), "PlayerControls");
    EXPECT_TRUE(input->CurrentActionMap()->Enabled());
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Error);
    // The log entry carries the name of the scene object that holds the component.
    EXPECT_EQ(sink.Entries()[0].contextName, "Input");
}

TEST_F(PlayerInputTest, DeviceAndControlSchemeNotifications) {
    engine::MemorySink sink;
    EXPECT_EQ(input->CurrentControlScheme(), "Keyboard");
    auto& system = world.Input();
    system.NotifyDeviceLost("<Gamepad>");
    system.NotifyDeviceRegained("<Gamepad>");
    // The scheme line comes before "Dash", so a handler that reads the current scheme already sees
    // the device that was just used.
    system.PressBinding("<Gamepad>/buttonSouth");  // a gamepad control switches the scheme first
    system.PressBinding("<Gamepad>/buttonNorth");  // already on the gamepad: no second change
    system.PressBinding("<Keyboard>/unbound");     // unbound keys still tell which device is used
    // Already current only in queue order: the unbound key before it moved the scheme back to
    // Keyboard, so this request adds no line.
    system.SwitchControlScheme("Keyboard");        // already current: nothing
    system.SwitchControlScheme("Gamepad");
    system.SwitchControlScheme("Wheel");  // not authored: a warning, the scheme stays
    // All eight entries are delivered in this one frame. The repeated gamepad press adds only its
    // action, and the unknown "Wheel" adds only a warning.
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"lost <Gamepad>", "regained <Gamepad>",
                                                        "scheme Gamepad", "Dash", "SwitchAvatar",
                                                        "scheme Keyboard", "scheme Gamepad"}));
    EXPECT_EQ(input->CurrentControlScheme(), "Gamepad");
    EXPECT_EQ(
        sink.Count("[PlayerInput] Control scheme 'Wheel' is not authored; 'Gamepad' stays current"),
        1);
}

TEST_F(PlayerInputTest, EveryActivePlayerInputHearsInRegistrationOrder) {
    auto* second = world.GetScene().CreateObject("Input2")->AddComponent<PlayerInput>();
    second->SetActions(KitchenActions());
    Recorder other;
    // Each PlayerInput builds its own action objects from the asset, so the second one needs its
    // own subscription.
    second->FindAction("Dash")->performed.Add<&Recorder::HandlePerformed>(&other);
    world.Input().PerformAction("Dash");
    Frame();
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Dash"}));
    EXPECT_EQ(other.lines, (std::vector<std::string>{"Dash"}));
}

// An avatar looks its actions up at creation, which may come before the player input's own.
struct ActionLooker : engine::Component {
    PlayerInput* input = nullptr;
    engine::InputAction* dash = nullptr;
    // Relies on input being set before creation callbacks run, which the test ensures by assigning
    // it between BeginBuild and EndBuild.
    void OnCreate() override { dash = input->FindAction("Dash"); }
};

TEST(PlayerInputCreation, ActionsAreFoundBeforeThePlayerInputWasCreated) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::MemorySink sink;
    auto& scene = world.GetScene();
    // Creation callbacks wait until EndBuild, which leaves time to link the avatar to an input
    // that is made after it.
    scene.BeginBuild();
    auto* avatar = scene.CreateObject("Avatar")->AddComponent<ActionLooker>();
    auto* input = scene.CreateObject("Input")->AddComponent<PlayerInput>();
    input->actions = KitchenActions();  // as the scene loader sets authored fields
    input->defaultActionMap = "PlayerControls";
    avatar->input = input;
    scene.EndBuild();
    ASSERT_NE(avatar->dash, nullptr);
    EXPECT_EQ(avatar->dash->Name(), "Dash");
    // The avatar's lookup had to build the maps early. If PlayerInput built them again at its own
    // creation, the avatar would be left with a pointer to an action that is no longer in use.
    EXPECT_EQ(input->FindAction("Dash"), avatar->dash) << "the maps are built once";
    EXPECT_EQ(sink.CountLevel(engine::LogLevel::Error), 0);
}

TEST(PlayerInputCreation, DefaultMapAndSchemeComeFromTheAuthoredNames) {
    engine::ManualClock clock;
    engine::World world(clock);
    engine::MemorySink sink;
    auto& scene = world.GetScene();
    scene.BeginBuild();
    auto* input = scene.CreateObject("Input")->AddComponent<PlayerInput>();
    input->actions = KitchenActions();
    // MenuControls is second in the asset and Gamepad is the second scheme, so falling back to the
    // first entries would fail the checks.
    input->defaultActionMap = "MenuControls";
    input->defaultControlScheme = "Gamepad";
    scene.EndBuild();
    EXPECT_EQ(input->CurrentActionMap()->Name(), "MenuControls");
    EXPECT_TRUE(input->CurrentActionMap()->Enabled());
    EXPECT_FALSE(input->FindActionMap("PlayerControls")->Enabled());
    EXPECT_EQ(input->CurrentControlScheme(), "Gamepad");

    input->defaultActionMap = "Cutscene";
    // Setting the actions again makes the input look up the default name anew. "Cutscene" is not
    // in the asset, so the first map becomes current and the fault is logged.
    input->SetActions(KitchenActions());
    EXPECT_EQ(input->CurrentActionMap()->Name(), "PlayerControls");
    EXPECT_EQ(sink.Count("[PlayerInput] Default action map 'Cutscene' is not authored; "
                         "'PlayerControls' is current"),
              1);
}

}  // namespace

namespace {

// Replacing the maps during delivery would destroy the action whose handler is still running, so
// the request is refused and logged.
TEST(PlayerInputDelivery, ActionsCannotBeReplacedFromInsideAHandler) {
    engine::ManualClock clock;
    engine::World world(clock);
    auto* input = world.GetScene().CreateObject("Input")->AddComponent<PlayerInput>();
    input->SetActions(KitchenActions());
    struct Replacer {
        PlayerInput* input;
        int calls = 0;
        void Handle(const CallbackContext&) {
            ++calls;
            input->SetActions({});
        }
    } replacer{input};
    engine::InputAction* dash = input->FindAction("Dash");
    dash->performed.Add<&Replacer::Handle>(&replacer);
    engine::MemorySink sink;
    world.Input().PressBinding("<Keyboard>/space");
    // The second press shows that the subscription and the binding survived the first refused
    // replacement, which gives two calls and two log entries.
    world.Input().PressBinding("<Keyboard>/space");
    clock.Advance(1.0 / 60.0);
    world.Frame();
    EXPECT_EQ(replacer.calls, 2) << "the maps being walked stay in place";
    // The same address as before the frame proves that the action objects were kept, not rebuilt
    // under the same names.
    EXPECT_EQ(input->FindAction("Dash"), dash);
    EXPECT_EQ(sink.Count("[PlayerInput] Actions cannot be replaced while input is delivered"), 2);
}

}  // namespace
