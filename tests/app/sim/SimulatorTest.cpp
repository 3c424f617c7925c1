/*
 * Tests the simulator as a whole: script in, printed lines, summary and exit code out. Most tests
 * run a tiny scene whose SimProbe logs a line whenever an action, operation, button or stick value
 * reaches it, so the output shows what arrived and in which frame. RunSim parses the arguments,
 * runs the scenes of ProbeScenes and splits the output into lines. The last two tests use real
 * content folders instead, one of them written by the test itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/reflect/OperationRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "play/GameScenes.h"
#include "tests/support/TempPath.h"

namespace {

// A scene component that answers every channel the simulator drives with a log line.
struct SimProbe : engine::Component {
    // The stick values logged last. They start at 0, so a stick at rest logs nothing.
    float lastH = 0.0f;
    float lastV = 0.0f;

    // Subscribes to whatever the scene offers: without a PlayerInput, a Jump action or a joystick,
    // that channel is left out. These must already be in the scene when the probe is enabled.
    void OnEnable() override {
        if (auto* input = GetComponent<engine::PlayerInput>())
            if (engine::InputAction* jump = input->FindAction("Jump"))
                jump->performed.Add<&SimProbe::HandleJump>(this);
        if (auto* stick = GetWorld().GetScene().FindFirstActive<engine::Joystick>()) {
            stick->OnDrag.Add<&SimProbe::HandleDrag>(this);
            stick->OnRelease.Add<&SimProbe::HandleRelease>(this);
        }
    }
    void OnFrame() override {
        const float h = GetWorld().GetSettings().GetFloat("h");
        const float v = GetWorld().GetSettings().GetFloat("v");
        // Logs changes only; a held stick would otherwise add a line in each frame, up to 180 in a
        // run of 3 seconds.
        if (h == lastH && v == lastV) return;
        lastH = h;
        lastV = v;
        engine::Log::Info("[Probe] Settings ", h, " ", v);
    }
    void HandleJump(const engine::CallbackContext&) { engine::Log::Info("[Probe] Jump"); }
    void HandleDrag(engine::Vec2 v) { engine::Log::Info("[Probe] Drag ", v.x, " ", v.y); }
    void HandleRelease(engine::Vec2) { engine::Log::Info("[Probe] Release"); }

    void Ping() { engine::Log::Info("[Probe] Ping"); }
    void Grumble() { engine::Log::Warning("[Probe] Grumble"); }
    void Freeze() { GetWorld().SetTimeScale(0.0f); }
    void Thaw() { GetWorld().SetTimeScale(1.0f); }
    // Draws from the world's own random generator, which ties the printed number to --seed.
    void Roll() { engine::Log::Info("[Probe] Roll ", GetWorld().GetRandom().Range(0, 1000000)); }
};

}  // namespace

STOVENIC_REGISTER_COMPONENT(SimProbe, "SimTestProbe") {}
// Makes the methods below callable by name from a script, as in "Probe.Ping".
STOVENIC_REGISTER_OPERATION(SimProbe, Ping);
STOVENIC_REGISTER_OPERATION(SimProbe, Grumble);
STOVENIC_REGISTER_OPERATION(SimProbe, Freeze);
STOVENIC_REGISTER_OPERATION(SimProbe, Thaw);
STOVENIC_REGISTER_OPERATION(SimProbe, Roll);

namespace {

using sim::SimOptions;
using sim::Simulator;

// The joystick and the input with its Jump action come before the probe, which looks them up when
// it is enabled. The button calls Ping directly, so a click and a scripted call leave the same log
// line.
bool BuildProbeScene(engine::Scene& scene, bool withJoystick) {
    if (withJoystick) scene.CreateObject("Stick")->AddComponent<engine::Joystick>();
    engine::GameObject* go = scene.CreateObject("Probe");
    auto* input = go->AddComponent<engine::PlayerInput>();
    engine::InputActionAsset asset;
    asset.maps.push_back({"PlayerControls", {{"Jump", {"<Keyboard>/space"}}}});
    input->SetActions(asset);
    auto* probe = go->AddComponent<SimProbe>();
    auto* button = scene.CreateObject("PingButton")->AddComponent<engine::Button>();
    button->OnClick.Add<&SimProbe::Ping>(probe);
    return true;
}

// Two working scenes and one whose builder logs an error and returns false, as a loader does on
// bad content. The message for an unknown scene lists the names in this order.
std::vector<engine::SceneEntry> ProbeScenes() {
    return {{"Probe", [](engine::Scene& s) { return BuildProbeScene(s, false); }},
            {"ProbeWithStick", [](engine::Scene& s) { return BuildProbeScene(s, true); }},
            {"Broken", [](engine::Scene&) {
                 engine::Log::Error(
                     "[SceneLoader] broken.json: object \"A\", field \"b\": expected a number");
                 return false;
             }}};
}

struct RunResult {
    int code;
    std::string out;
    std::string err;
    std::vector<std::string> lines;
};

// Checks the parse with EXPECT, because ASSERT cannot be used in a function that returns a value.
RunResult RunSim(std::vector<std::string> args, const std::string& script) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(SimOptions::Parse(args, options, error)) << error;
    std::ostringstream out, err;
    RunResult r;
    r.code = Simulator::Run(options, ProbeScenes(), script, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

bool HasLine(const RunResult& r, const std::string& line) {
    for (const std::string& l : r.lines)
        if (l == line) return true;
    return false;
}

TEST(Simulator, ScriptReachesTheGameThroughActionsOperationsButtonsAndTheStoredStick) {
    // The stick's 3 4 has length 5 and arrives scaled to length 1: 3 / 5 = 0.6 and 4 / 5 = 0.8.
    // The script lists the action before the call at 1.5 s, yet the call's line is printed first.
    RunResult r = RunSim({"--scene", "Probe", "--seconds", "3", "--log-level", "info"},
                         "1.5 action Jump\n"
                         "1.5 call Probe.Ping\n"
                         "2 click PingButton\n"
                         "2.5 stick 3 4\n"
                         "2.75 release\n");
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    // Operations run at the start of their frame; actions arrive in that frame's input step.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "90 1.500 INFO [Probe] Ping", "90 1.500 INFO [Probe] Jump",
                           "120 2.000 INFO [Probe] Ping", "150 2.500 INFO [Probe] Settings 0.6 0.8",
                           "165 2.750 INFO [Probe] Settings 0 0"}));
}

TEST(Simulator, TheStickGoesThroughTheOnScreenJoystickEveryFrameWhenTheSceneHasOne) {
    // At 10 frames a second, 0.5 s is frame 5 and 1 s is frame 10. Unlike the stored stick, the
    // joystick reports its drag again in every frame it is held.
    RunResult r = RunSim(
        {"--scene", "ProbeWithStick", "--seconds", "2", "--fps", "10", "--log-level", "info"},
        "0.5 stick 0 -1\n1 release\n");
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    // Frames 5 to 9 report the drag, frame 10 lets go; the settings are the joystick's business.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "5 0.500 INFO [Probe] Drag 0 -1", "6 0.600 INFO [Probe] Drag 0 -1",
                           "7 0.700 INFO [Probe] Drag 0 -1", "8 0.800 INFO [Probe] Drag 0 -1",
                           "9 0.900 INFO [Probe] Drag 0 -1", "10 1.000 INFO [Probe] Release"}));
}

TEST(Simulator, LogLevelFiltersPrintedLinesButTheSummaryCountsThemAll) {
    // No --log-level is given, so the default of warnings and above applies: both Pings stay
    // unprinted but are counted in the summary.
    RunResult r = RunSim({"--scene", "Probe", "--seconds", "2", "--summary"},
                         "0.5 call Probe.Ping\n1 call Probe.Grumble\n1 call Probe.Ping\n");
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0], "60 1.000 WARN [Probe] Grumble");
    nlohmann::json summary = nlohmann::json::parse(r.lines[1]);
    // 2 seconds at 60 frames each.
    EXPECT_EQ(summary["frames"], 120);
    // The probe scene has no game managers; the summary still has all the game's fields, at 0.
    EXPECT_EQ(summary["score"], 0);
    EXPECT_EQ(summary["stars"], 0);
    EXPECT_EQ(summary["delivered"], 0);
    EXPECT_EQ(summary["expired"], 0);
    EXPECT_EQ(summary["log"]["info"], 2);
    EXPECT_EQ(summary["log"]["warning"], 1);
    EXPECT_EQ(summary["log"]["error"], 0);
}

TEST(Simulator, TraceReportsEveryTimeScaleChange) {
    // The second Freeze sets the scale to the 0 it already has, so it gives no line. Script times
    // go on while game time is frozen; otherwise the Thaw at 2 s would never come.
    const char* script = "1 call Probe.Freeze\n1.5 call Probe.Freeze\n2 call Probe.Thaw\n";
    RunResult traced = RunSim({"--scene", "Probe", "--seconds", "3", "--trace"}, script);
    ASSERT_EQ(traced.code, Simulator::kOk) << traced.err;
    EXPECT_EQ(traced.lines, (std::vector<std::string>{"60 1.000 EVENT TimeScale 0",
                                                      "120 2.000 EVENT TimeScale 1"}));
    EXPECT_TRUE(RunSim({"--scene", "Probe", "--seconds", "3"}, script).lines.empty());
}

TEST(Simulator, TheSameScriptAndSeedGiveTheSameOutputByteForByte) {
    const std::string script =
        "0.25 call Probe.Roll\n1 call Probe.Roll\n1 stick 0.5 0.5\n1.75 call Probe.Roll\n";
    const std::vector<std::string> args = {"--scene", "Probe",    "--seconds",   "2",
                                           "--seed",  "7",        "--log-level", "info",
                                           "--trace", "--summary"};
    RunResult first = RunSim(args, script);
    RunResult second = RunSim(args, script);
    ASSERT_EQ(first.code, Simulator::kOk) << first.err;
    // Three rolls and the summary make at least four lines, so the comparison below cannot pass on
    // two empty outputs.
    ASSERT_GE(first.lines.size(), 4u);
    EXPECT_EQ(first.out, second.out);

    std::vector<std::string> otherSeed = args;
    // Index 5 is the value after "--seed"; adding arguments before it in the list above would
    // shift it.
    otherSeed[5] = "8";
    EXPECT_NE(RunSim(otherSeed, script).out, first.out);
}

TEST(Simulator, ABadScriptStopsBeforeTheFirstFrame) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"1 call Probe.Ping\n2 jump\n", "script line 2: unknown command \"jump\""},
        {"1 call Nobody.Ping\n", "script line 1: no object named \"Nobody\""},
        {"1 call Probe.Fly\n", "script line 1: \"Probe\" has no operation \"Fly\""},
        {"1 click Probe\n", "script line 1: \"Probe\" has no button"},
        {"# start\n\n1 action Fly\n",
         "script line 3: no input map of the scene has an action \"Fly\""},
    };
    for (const Case& c : cases) {
        RunResult r = RunSim({"--scene", "Probe", "--log-level", "info"}, c.script);
        EXPECT_EQ(r.code, Simulator::kBadInput) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // The log level is info, so a Ping that did run would show up here.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Simulator, ASceneThatCannotBeBuiltOrIsUnknownEndsTheRunWithAnError) {
    // The scene is known but its builder fails, which has an exit code of its own. The error is
    // logged at frame 0, before the first step, and passes the default log level.
    RunResult broken = RunSim({"--scene", "Broken", "--summary"}, "");
    EXPECT_EQ(broken.code, Simulator::kSceneFailed);
    EXPECT_TRUE(HasLine(
        broken,
        "0 0.000 ERROR [SceneLoader] broken.json: object \"A\", field \"b\": expected a number"))
        << broken.out;
    EXPECT_EQ(broken.err,
              "stovenic-sim: the scene \"Broken\" could not be loaded: [SceneLoader] broken.json: "
              "object \"A\", field \"b\": expected a number\n")
        << "the reason is on the error output too";

    // A name that is not in the list counts as bad input, not as a failed scene.
    RunResult unknown = RunSim({"--scene", "../etc/passwd"}, "");
    EXPECT_EQ(unknown.code, Simulator::kBadInput);
    EXPECT_NE(unknown.err.find(
                  "no scene named \"../etc/passwd\" (scenes: Probe, ProbeWithStick, Broken)"),
              std::string::npos)
        << unknown.err;
}

// A modder's folder: the shared files copied, one layout of their own with a fault in it.
TEST(Simulator, AnotherContentFolderListsItsLayoutsAndNamesTheFaultOfABrokenOne) {
    namespace fs = std::filesystem;
    const fs::path dir = testsupport::TempPath("stovenic-sim-mod-test");
    // Clears what an interrupted earlier run may have left, since any extra layout would change
    // the list of scenes.
    fs::remove_all(dir);
    // The levels folder must exist before parts.json is copied into it.
    fs::create_directories(dir / "levels");
    const fs::path content = STOVENIC_CONTENT_DIR;
    for (const char* file :
         {"records.json", "templates.json", "hud.json", "campaign.json", "levels/parts.json"})
        fs::copy_file(content / file, dir / file);
    std::ofstream(dir / "levels" / "cellar.kitchen")
        << "name: Cellar\nrecipes: recipe.onion_soup\nduration: 60\nstars: 1 2 3\nlayout:\n"
           "#OBHX#\n"
           "C.1.?S\n"
           "P...2D\n"
           "######\n";
    // The same kitchen with a floor '.' where the other has its '?', so the odd tile alone makes
    // the difference.
    std::ofstream(dir / "levels" / "attic.kitchen")
        << "name: Attic\nrecipes: recipe.onion_soup\nduration: 60\nstars: 1 2 3\nlayout:\n"
           "#OBHX#\nC.1..S\nP...2D\n######\n";

    // A runner of its own, because the scenes come from the folder written above and not from
    // ProbeScenes. It leaves the result's lines empty.
    auto run = [&](std::vector<std::string> args) {
        SimOptions options;
        std::string error;
        EXPECT_TRUE(SimOptions::Parse(args, options, error)) << error;
        std::ostringstream out, err;
        RunResult r;
        r.code = Simulator::Run(options, play::GameScenes(dir), "", out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    };
    RunResult listed = run({"--list-scenes"});
    EXPECT_EQ(listed.code, Simulator::kOk);
    // Scenes are named after their files, not after the "name:" line, and come in alphabetical
    // order although cellar was written first. The faulty one is listed too: its fault shows only
    // when it is loaded.
    EXPECT_EQ(listed.out, "attic\ncellar\n");

    // A faulty layout in the same folder does not keep a good one from playing.
    RunResult played = run({"--scene", "attic", "--seconds", "2"});
    EXPECT_EQ(played.code, Simulator::kOk) << played.err;

    RunResult broken = run({"--scene", "cellar", "--seconds", "2"});
    EXPECT_EQ(broken.code, Simulator::kSceneFailed);
    EXPECT_NE(broken.out.find("levels/cellar.kitchen: line 7 (row 2), column 5"), std::string::npos)
        << broken.out;
    EXPECT_NE(broken.out.find("unknown tile '?'"), std::string::npos) << broken.out;
    // The checks above are all EXPECTs, so a failed one still lets the test reach this cleanup.
    fs::remove_all(dir);
}

TEST(Simulator, ListsEveryGameSceneTheDefaultFirst) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse({"--list-scenes"}, options, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(Simulator::Run(options, play::GameScenes(STOVENIC_CONTENT_DIR), "", out, err),
              Simulator::kOk);
    std::vector<std::string> names;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) names.push_back(line);
    // A lower bound, so that new scenes can be added without touching the test. As an ASSERT it
    // also keeps front() from being called on an empty list.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names.front(), "Kitchen");
    EXPECT_NE(std::find(names.begin(), names.end(), "first-shift"), names.end());
}

}  // namespace
