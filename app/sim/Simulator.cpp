#include "app/sim/Simulator.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/GameWatch.h"
#include "app/sim/SimOutput.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Digest.h"
#include "engine/io/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/log/MemorySink.h"
#include "engine/random/Random.h"
#include "engine/time/ManualClock.h"
#include "game/player/InputController.h"
#include "game/ui/LevelSelectUI.h"
#include "game/utils/StateHash.h"
#include "play/Bot.h"
#include "play/InputRecorder.h"
#include "play/InputScript.h"
#include "play/ScriptPlayer.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace sim {

namespace {

engine::LogLevel ToLogLevel(SimOptions::Level level) {
    switch (level) {
        case SimOptions::Level::Info:
            return engine::LogLevel::Info;
        case SimOptions::Level::Warning:
            return engine::LogLevel::Warning;
        case SimOptions::Level::Error:
            return engine::LogLevel::Error;
    }
    return engine::LogLevel::Warning;
}

// Registers the sink for the run and takes it away again, whatever way the run ends.
class SinkScope {
  public:
    explicit SinkScope(engine::LogSink* sink) : sink_(sink), level_(engine::Log::Level()) {
        engine::Log::AddSink(sink_);
        // Every line reaches the sink so the summary counts them all; the sink filters what it
        // prints.
        engine::Log::SetLevel(engine::LogLevel::Info);
    }
    ~SinkScope() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetLevel(level_);
    }

  private:
    engine::LogSink* sink_;
    engine::LogLevel level_;
};

// A shared game's players are class-wide, like the score: a run sets them and puts the solo
// game back when it ends.
class PlayersScope {
  public:
    explicit PlayersScope(int players) {
        Stovenic::Player::InputController::SetCoopPlayers(players);
    }
    ~PlayersScope() {
        Stovenic::Player::InputController::SetCoopPlayers(0);
        Stovenic::Player::InputController::SetRobotSeat(0);
    }
};

int SceneIndex(const std::vector<engine::SceneEntry>& scenes, const std::string& name) {
    if (name.empty()) return scenes.empty() ? -1 : 0;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Loads the scene; false with the load's own error line in `whyNot` when it cannot.
bool LoadScene(engine::World& world, int index, std::string& whyNot) {
    engine::MemorySink loadLog;
    if (world.LoadSceneNow(index)) return true;
    for (const auto& line : loadLog.Entries())
        if (line.level == engine::LogLevel::Error) whyNot = line.text;
    return false;
}

std::string SceneNames(const std::vector<engine::SceneEntry>& scenes) {
    std::string names;
    for (const auto& s : scenes) names += (names.empty() ? "" : ", ") + s.name;
    return names.empty() ? "none" : names;
}

}  // namespace

int Simulator::Run(const SimOptions& options, std::vector<engine::SceneEntry> scenes,
                   const std::string& scriptText, std::ostream& out, std::ostream& err) {
    if (options.listScenes) {
        for (const engine::SceneEntry& scene : scenes) out << scene.name << "\n";
        return kOk;
    }
    play::InputScript script;
    std::string why;
    if (!play::InputScript::Parse(scriptText, script, why)) {
        err << "stovenic-sim: script " << why << "\n";
        return kBadInput;
    }
    const int sceneIndex = SceneIndex(scenes, options.scene);
    if (sceneIndex < 0) {
        err << "stovenic-sim: no scene named \"" << options.scene
            << "\" (scenes: " << SceneNames(scenes) << ")\n";
        return kBadInput;
    }

    Stovenic::UI::LevelSelectUI::SetEnabled(options.levelSelect);
    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    SimOutput output(out, world->Time(), ToLogLevel(options.logLevel));
    SinkScope sinkScope(&output);
    world->GetRandom().Seed(options.seed);
    world->SetBuildList(std::move(scenes));

    auto watch = std::make_unique<GameWatch>(*world, output, options.trace);
    play::StickFeed stick(*world);
    const bool shared = options.players > 0;
    PlayersScope playersScope(options.players);
    play::Seats seats(*world);
    play::ScriptPlayer player(*world, script, stick, shared ? &seats : nullptr,
                              shared ? options.players : 1);
    const play::Bot::Plays plays = options.botChef == 1   ? play::Bot::Plays::FirstChef
                                   : options.botChef == 2 ? play::Bot::Plays::SecondChef
                                                          : play::Bot::Plays::BothChefs;
    std::unique_ptr<play::Bot> bot =
        options.bot ? std::make_unique<play::Bot>(*world, stick, plays, shared ? &seats : nullptr)
                    : nullptr;
    for (int seat = 1; seat <= options.players; ++seat) {
        const bool robot = bot && bot->PlaysSeat(seat);
        seats.Seat(seat, {robot ? play::Device::Kind::Robot : play::Device::Kind::Script, seat});
    }
    if (options.trace)
        seats.onPress = [&output](int seat, Stovenic::Player::SeatInput::Button button) {
            output.BeginEvent("Action");
            output.Arg("P" + std::to_string(seat));
            output.Arg(play::ButtonName(button));
            output.EndEvent();
        };
    // The record is kept in memory and written whole at the end, or not at all.
    std::ostringstream recordText;
    std::unique_ptr<play::InputRecorder> recorder;
    if (!options.recordPath.empty()) {
        recordText << "# The bot's input, as played with seed " << options.seed << " at "
                   << options.fps << " frames a second.\n";
        recorder = std::make_unique<play::InputRecorder>(recordText);
        if (bot) bot->SetRecorder(recorder.get());
    }

    if (std::string whyNot; !LoadScene(*world, sceneIndex, whyNot)) {
        err << "stovenic-sim: the scene \"" << world->BuildList()[sceneIndex].name
            << "\" could not be loaded: " << whyNot << "\n";
        output.Flush();
        return kSceneFailed;
    }
    if (!player.Check(why)) {
        err << "stovenic-sim: script " << why << "\n";
        return kBadInput;
    }

    world->AddHook(engine::World::Hook::BeforeInput, [&] {
        watch->Poll();
        player.RunDue(world->Time().realTime);
        if (bot) bot->Frame();
        stick.Frame();
        if (shared) seats.Frame();
    });
    world->AddHook(engine::World::Hook::AfterFrame, [&] { watch->Poll(); });

    Stovenic::Utils::StateHash stateHash;
    const long long frames = std::llround(options.seconds * options.fps);
    long long frame = 0;
    while (frame < frames && !world->QuitRequested()) {
        ++frame;
        // Frame times are n / fps exactly, so script times meet the same frame on every machine.
        clock.Set(static_cast<double>(frame) / options.fps);
        world->Frame();
        if (options.hash && frame % options.fps == 0) {
            output.BeginEvent("StateHash");
            output.Arg(engine::Digest::Hex(stateHash.Of(*world)));
            output.EndEvent();
        }
    }

    if (recorder && !engine::AtomicFile::Write(options.recordPath, recordText.str(), why)) {
        output.Flush();
        err << "stovenic-sim: cannot write the record " << options.recordPath << ": " << why
            << "\n";
        return kWriteFailed;
    }
    if (options.summary) {
        nlohmann::ordered_json summary;
        summary["score"] = watch->Score();
        summary["stars"] = watch->Stars();
        summary["delivered"] = watch->Delivered();
        summary["expired"] = watch->Expired();
        summary["frames"] = frame;
        if (options.hash) summary["state_hash"] = engine::Digest::Hex(stateHash.Of(*world));
        summary["log"] = {{"info", output.Count(engine::LogLevel::Info)},
                          {"warning", output.Count(engine::LogLevel::Warning)},
                          {"error", output.Count(engine::LogLevel::Error)}};
        output.Plain(summary.dump());
    }
    output.Flush();
    return kOk;
}

}  // namespace sim
