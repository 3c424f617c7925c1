/*
 * Runs the simulator on small scenes built in code and checks the event lines that --trace prints.
 * Most tests go through RunFlow, which plays a 20 second level on managers, input and menus alone,
 * with no chefs or counters. Bodies then strips frame and time from the lines, and InOrder looks
 * for the expected events among the others. The last test uses a scene holding only a probe that
 * raises the delivery counter's events, and compares the output exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/data/IngredientData.h"
#include "game/data/LevelData.h"
#include "game/data/OrderData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/player/InputController.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"
#include "game/ui/OrdersPanelUI.h"

namespace {

// Announces deliveries the way the delivery counter does, without a kitchen around it.
struct CounterProbe : engine::Component {
    // The plate is null, which is enough here: the expected trace line carries only the event's
    // name.
    void HandIn() { Stovenic::Appliances::DeliverCountertop::OnPlateDropped.Raise(nullptr); }
    void OfferBare() { Stovenic::Appliances::DeliverCountertop::OnPlateMissing.Raise(); }
};

}  // namespace

STOVENIC_REGISTER_COMPONENT(CounterProbe, "SimTraceCounterProbe") {}
// Registered operations can be called from a script as object name and operation, such as
// "Counter.HandIn". The first part is the scene object's name, not the name the component is
// registered under.
STOVENIC_REGISTER_OPERATION(CounterProbe, HandIn);
STOVENIC_REGISTER_OPERATION(CounterProbe, OfferBare);

namespace {

using namespace Stovenic;
using Data::IngredientType;

// The records of a short level: one tomato soup, 20 seconds, stars at 0, 40 and 80 points.
struct ShortLevel {
    // The records point at each other inside this object, so it must not be copied or moved: a
    // copy's level would still point at the original's soup.
    ShortLevel() {
        tomato.type = IngredientType::Tomato;
        // The same tomato three times, which the trace prints as "Tomato,Tomato,Tomato".
        for (int i = 0; i < 3; ++i) soup.ingredients.emplace_back(&tomato);
        level.orders = {&soup};
        level.durationTime = 20;
        // With the first star at 0 points, a game without a single delivery still ends with one
        // star.
        level.star1Score = 0;
        level.star2Score = 40;
        level.star3Score = 80;
    }
    Data::IngredientData tomato;
    Data::OrderData soup;
    Data::LevelData level;
};

// The game-flow part of the kitchen, built in code: managers, input, menus and notification.
bool BuildFlowScene(engine::Scene& s, Data::LevelData* level) {
    // Only the object is made here. Its GameManager component is added at the end, when everything
    // it refers to exists.
    engine::GameObject* managerObject = s.CreateObject("GameManager");
    auto* orders = s.CreateObject("OrderManager")->AddComponent<Managers::OrderManager>();
    engine::GameObject* orderTemplate = s.CreateObject("OrderTemplate");
    // Switched off before the Order is added, so that the template does not count as an active
    // order itself.
    orderTemplate->SetActive(false);
    orders->orderPrefab = orderTemplate->AddComponent<Model::Order>();
    orders->ordersPanelUI = s.CreateObject("OrdersPanel")->AddComponent<UI::OrdersPanelUI>();

    auto* cameras = s.CreateObject("Cameras")->AddComponent<Managers::CameraManager>();
    cameras->virtualCamera1 =
        s.CreateObject("VirtualCamera1")->AddComponent<engine::VirtualCamera>();
    cameras->virtualCamera2 =
        s.CreateObject("VirtualCamera2")->AddComponent<engine::VirtualCamera>();
    cameras->dollyCamera = s.CreateObject("DollyCamera")->AddComponent<engine::VirtualCamera>();
    cameras->dollyCameraTarget = s.CreateObject("DollyTarget")->transform();

    engine::GameObject* inputObject = s.CreateObject("InputController");
    auto* playerInput = inputObject->AddComponent<engine::PlayerInput>();
    engine::InputActionAsset actions;
    // The actions have names but no bindings, so no key can set them off; the tests start the
    // level by calling the controller's operation instead.
    actions.maps = {{"PlayerControls", {{"Start@Player", {}}, {"SwitchAvatar", {}}}},
                    {"MenuControls", {{"Start@Menu", {}}}}};
    playerInput->SetActions(actions);
    auto* input = inputObject->AddComponent<Player::InputController>();
    input->playerInput = playerInput;

    engine::GameObject* menus = s.CreateObject("Menus");
    auto* menu = menus->AddComponent<UI::MenuPanelUI>();
    menu->initialMenu = s.CreateObject("InitialMenu", menus->transform());
    menu->pauseMenu = s.CreateObject("PauseMenu", menus->transform());
    menu->gameOverMenu = s.CreateObject("GameOverMenu", menus->transform());

    engine::GameObject* notification = s.CreateObject("Notification");
    notification->AddComponent<engine::TextLabel>();
    notification->AddComponent<UI::NotificationUI>();

    auto* manager = managerObject->AddComponent<Managers::GameManager>();
    manager->orderManager = orders;
    manager->level1 = level;
    manager->cameraManager = cameras;
    manager->inputController = input;
    return true;
}

// Runs the flow scene and returns its output split into lines; raw, if given, receives the same
// output unsplit. The scene is the only one in the list, so the arguments need no --scene.
std::vector<std::string> RunFlow(const std::vector<std::string>& args, const std::string& script,
                                 std::string* raw = nullptr) {
    // The scene keeps plain pointers into these records, so they are owned here, where they
    // outlive the whole run.
    auto records = std::make_unique<ShortLevel>();
    Data::LevelData* level = &records->level;
    std::vector<engine::SceneEntry> scenes = {
        {"Kitchen", [level](engine::Scene& s) { return BuildFlowScene(s, level); }}};
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::SimOptions::Parse(args, options, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(sim::Simulator::Run(options, std::move(scenes), script, out, err),
              sim::Simulator::kOk)
        << err.str();
    if (raw) *raw = out.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines without their frame and time.
std::vector<std::string> Bodies(const std::vector<std::string>& lines) {
    std::vector<std::string> bodies;
    for (const std::string& l : lines) {
        std::size_t first = l.find(' ');
        std::size_t second = first == std::string::npos ? first : l.find(' ', first + 1);
        // "60 1.000 EVENT GameOver 0 1" becomes "EVENT GameOver 0 1". A line with fewer than two
        // spaces is kept whole.
        bodies.push_back(second == std::string::npos ? l : l.substr(second + 1));
    }
    return bodies;
}

// Whether `wanted` appears in `lines` in this order (other lines may come between). A wanted
// line ending in '*' matches every line that starts with the rest.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Counts the wanted lines found so far. A line of output satisfies at most one of them, so an
    // event wanted twice must be printed twice. An empty wanted list is met at once.
    std::size_t next = 0;
    for (const std::string& l : lines) {
        // Must come before the lookup below, which would otherwise read past the end once
        // everything is found.
        if (next == wanted.size()) break;
        const std::string& w = wanted[next];
        const bool prefix = !w.empty() && w.back() == '*';
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a test for the prefix.
        if (prefix ? l.rfind(w.substr(0, w.size() - 1), 0) == 0 : l == w) ++next;
    }
    return next == wanted.size();
}

TEST(SimTrace, StartFromTheMenuShowsTheIntroTheFirstOrderAndTheCountdown) {
    // The level lasts 20 seconds and its first tick reports the 19 that are left. The order line
    // ends in '*' because only its ingredients are checked, not what follows them.
    std::vector<std::string> lines =
        RunFlow({"--seconds", "10", "--trace"}, "1.5 call InputController.OnStartMenu\n");
    std::vector<std::string> bodies = Bodies(lines);
    EXPECT_TRUE(InOrder(
        bodies,
        {"EVENT ScoreUpdate 0 0", "EVENT Notification Ready?", "EVENT Notification GO",
         "EVENT OrderSpawned Tomato,Tomato,Tomato *", "EVENT LevelStart",
         "EVENT SwitchPlayerController 1", "EVENT CountdownTick 19", "EVENT CountdownTick 18"}))
        << ::testing::PrintToString(lines);
}

TEST(SimTrace, ALevelEndsWithTimeOverTheFrozenClockAndTheGameOverStars) {
    std::string raw;
    // 40 seconds leave room for the start at 1.5 s, the intro and the 20 second level. The time
    // scale drops to 0 before GameOver, so the game over step has to come through while game time
    // stands still.
    std::vector<std::string> lines = RunFlow({"--seconds", "40", "--trace", "--summary"},
                                             "1.5 call InputController.OnStartMenu\n", &raw);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(InOrder(Bodies(lines), {"EVENT LevelStart", "EVENT CountdownTick 1",
                                        "EVENT TimeIsOver", "EVENT Notification Time Over!",
                                        "EVENT TimeScale 0", "EVENT GameOver 0 1"}))
        << raw;
    // The summary is the last line of the output, after all the events.
    nlohmann::json summary = nlohmann::json::parse(lines.back());
    EXPECT_EQ(summary["score"], 0);
    EXPECT_EQ(summary["stars"], 1);
    EXPECT_EQ(summary["delivered"], 0);
    EXPECT_EQ(summary["expired"], 0);
    EXPECT_EQ(summary["log"]["error"], 0) << raw;
}

TEST(SimTrace, TheSameScriptGivesTheSameTraceTwice) {
    // Info lines and the summary are switched on as well, so the comparison covers the log and the
    // totals and not only the events. The script pauses and resumes the game on the way.
    const std::vector<std::string> args = {"--seconds",   "30",   "--trace",
                                           "--log-level", "info", "--summary"};
    const char* script =
        "1.5 call InputController.OnStartMenu\n9 call GameManager.Pause\n11 call "
        "GameManager.Unpause\n";
    std::string first, second;
    RunFlow(args, script, &first);
    RunFlow(args, script, &second);
    EXPECT_EQ(first, second);
}

TEST(SimTrace, DeliveryCounterEventsAreTraced) {
    std::vector<engine::SceneEntry> scenes = {
        {"Counter", [](engine::Scene& s) {
             s.CreateObject("Counter")->AddComponent<CounterProbe>();
             return true;
         }}};
    sim::SimOptions options;
    std::string error;
    ASSERT_TRUE(sim::SimOptions::Parse({"--seconds", "3", "--trace"}, options, error)) << error;
    std::ostringstream out, err;
    ASSERT_EQ(sim::Simulator::Run(options, std::move(scenes),
                                  "1 call Counter.HandIn\n2 call Counter.OfferBare\n", out, err),
              sim::Simulator::kOk)
        << err.str();
    // The whole output is compared, so any additional line fails the test. At 60 frames a second,
    // 1 s is frame 60 and 2 s is frame 120.
    EXPECT_EQ(out.str(), "60 1.000 EVENT PlateDropped\n120 2.000 EVENT PlateMissing\n");
}

}  // namespace
