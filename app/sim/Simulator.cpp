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
#include "play/GameScenes.h"
#include "play/InputRecorder.h"
#include "play/InputScript.h"
#include "play/LockstepSession.h"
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

using Phase = play::LockstepSession::Phase;

// Seconds the relay has to seat a client once connected; the wait for the other players has
// no end of its own (people take their time), the relay or the link ends it.
constexpr double kWelcomeSeconds = 30.0;
// The longest wait on the link at a time: pings go out in between.
constexpr double kWaitSlice = 0.05;

// Polls and waits on the link while the session is in `phase`; false once it has ended.
bool AwaitBeyond(play::LockstepSession& session, OnlineLink& online, Phase phase, double limit) {
    const double end = online.now() + limit;
    session.Poll(online.now());
    while (session.GetPhase() == phase && online.now() < end) {
        online.wait(kWaitSlice);
        session.Poll(online.now());
    }
    return session.GetPhase() != Phase::Ended && session.GetPhase() != phase;
}

// Until every seat's input for the next frame is here and, when paced, its time has come.
// False once the session has ended.
bool AwaitFrame(play::LockstepSession& session, OnlineLink& online, double notBefore) {
    for (;;) {
        session.Poll(online.now());
        if (session.GetPhase() == Phase::Ended) return false;
        const double early = notBefore - online.now();
        if (session.CanPlayFrame() && early <= 0.0) return true;
        online.wait(session.CanPlayFrame() ? std::min(early, kWaitSlice) : kWaitSlice);
    }
}

// The client leaves: what it sent last reaches the relay before the connection closes.
void Leave(play::LockstepSession& session, OnlineLink& online) {
    session.Leave();
    const double end = online.now() + 2.0;
    while (online.link.GetState() != play::RoomLink::State::Closed && online.now() < end)
        online.wait(kWaitSlice);
}

std::string CodeText(const net::RoomCode& code) { return std::string(code.data(), code.size()); }

std::string SceneNames(const std::vector<engine::SceneEntry>& scenes) {
    std::string names;
    for (const auto& s : scenes) names += (names.empty() ? "" : ", ") + s.name;
    return names.empty() ? "none" : names;
}

// A shared game needs a chef for every player.
bool HasChefsFor(const engine::World& world, int players, std::string& why) {
    if (players <= 0) return true;
    const auto* input = world.GetScene().FindFirstActive<Stovenic::Player::InputController>();
    const int chefs = input ? input->ChefCount() : 0;
    if (players <= chefs) return true;
    why = "--players " + std::to_string(players) + ": the level \"" + world.GetScene().Name() +
          "\" has " + std::to_string(chefs) + " chefs";
    return false;
}

}  // namespace

int Simulator::Run(const SimOptions& options, std::vector<engine::SceneEntry> scenes,
                   const std::string& scriptText, std::ostream& out, std::ostream& err,
                   OnlineLink* online) {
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
    int sceneIndex = SceneIndex(scenes, options.scene);
    if (sceneIndex < 0) {
        err << "stovenic-sim: no scene named \"" << options.scene
            << "\" (scenes: " << SceneNames(scenes) << ")\n";
        return kBadInput;
    }

    const long long frames = std::llround(options.seconds * options.fps);
    // A game across devices: the relay seats this client before the world is built.
    std::unique_ptr<play::LockstepSession> session;
    if (online) {
        session = std::make_unique<play::LockstepSession>(online->link, options.fps,
                                                          static_cast<std::size_t>(frames));
        if (!AwaitBeyond(*session, *online, Phase::Connecting, kWelcomeSeconds)) {
            err << "stovenic-sim: " << session->EndText() << "\n";
            return kRoomFailed;
        }
        const int seat = session->LocalSeat();
        if (options.botChefs && options.botChefs != play::Bot::ChefBit(seat)) {
            err << "stovenic-sim: the room seated this client as player " << seat
                << ", not the --bot-chef given\n";
            Leave(*session, *online);
            return kBadInput;
        }
    }
    const int players = session ? session->Players() : options.players;
    const int ownSeat = session ? session->LocalSeat() : 0;
    // Without a scene named, a room plays the kitchen every device of it plays for its size.
    if (session && options.scene.empty()) {
        sceneIndex = SceneIndex(scenes, play::RoomScene(players));
        if (sceneIndex < 0) {
            err << "stovenic-sim: no scene named \"" << play::RoomScene(players)
                << "\", the kitchen of a room of " << players << " (scenes: " << SceneNames(scenes)
                << ")\n";
            Leave(*session, *online);
            return kBadInput;
        }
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
    if (session && session->CreatedRoom()) {
        output.BeginEvent("RoomCreated");
        output.Arg(CodeText(session->Code()));
        output.EndEvent();
        output.Flush();
    }
    const bool shared = players > 0;
    PlayersScope playersScope(players);
    play::Seats seats(*world);
    play::ScriptPlayer player(*world, script, stick, shared ? &seats : nullptr,
                              shared ? players : 1);
    // Without --bot-chef the bot plays every chef: the solo game's two, or every player's.
    const play::Bot::Chefs chefs = session            ? play::Bot::ChefBit(ownSeat)
                                   : options.botChefs ? options.botChefs
                                   : shared           ? play::Bot::ChefBit(players + 1) - 1
                                                      : play::Bot::kFirstTwoChefs;
    std::unique_ptr<play::Bot> bot =
        options.bot ? std::make_unique<play::Bot>(*world, stick, chefs, shared ? &seats : nullptr)
                    : nullptr;
    for (int seat = 1; seat <= players; ++seat) {
        if (session && seat != ownSeat) continue;  // the others' seats are the session's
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
    if (!HasChefsFor(*world, players, why)) {
        err << "stovenic-sim: " << why << "\n";
        if (session) Leave(*session, *online);
        return kBadInput;
    }
    if (!player.Check(why)) {
        err << "stovenic-sim: script " << why << "\n";
        if (session) Leave(*session, *online);
        return kBadInput;
    }

    world->AddHook(engine::World::Hook::BeforeInput, [&] {
        watch->Poll();
        player.RunDue(world->Time().realTime);
        if (bot) {
            if (session) session->BriefLocalBot(*bot);
            bot->Frame();
        }
        stick.Frame();
        if (session) session->DeliverInputs();
        if (shared) seats.Frame();
    });
    world->AddHook(engine::World::Hook::AfterFrame, [&] { watch->Poll(); });

    if (session) {
        session->Attach(*world, seats, stick);
        if (!AwaitBeyond(*session, *online, Phase::Waiting, 1e9)) {
            err << "stovenic-sim: " << session->EndText() << "\n";
            output.Flush();
            return kRoomFailed;
        }
    }
    const double frameSeconds = options.speed > 0.0 ? 1.0 / (options.fps * options.speed) : 0.0;
    double nextFrameAt = online ? online->now() : 0.0;
    int announced = 0;  // the seats whose takeover by the bot has been told, a bit each

    Stovenic::Utils::StateHash stateHash;
    long long frame = 0;
    while (frame < frames && !world->QuitRequested()) {
        // A room's game is done once the level's result was shown, on every device alike.
        if (session && session->LevelFinished()) break;
        if (session && !AwaitFrame(*session, *online, nextFrameAt)) break;
        ++frame;
        // Frame times are n / fps exactly, so script times meet the same frame on every machine.
        clock.Set(static_cast<double>(frame) / options.fps);
        world->Frame();
        if (session) {
            session->FrameDone();
            // Never faster than the pace from the last frame on: no burst after a wait.
            nextFrameAt = online->now() + frameSeconds;
            for (int seat = 1; seat <= players; ++seat) {
                // Told once the bot has played the seat's first frame.
                const bool takenOver = session->IsReplaced(seat) &&
                                       session->FramesPlayed() > session->ReplacedFrom(seat);
                if (!takenOver || (announced & (1 << seat))) continue;
                announced |= 1 << seat;
                output.BeginEvent("SeatReplaced");
                output.Arg("P" + std::to_string(seat));
                output.Arg(session->ReplacedFrom(seat));
                output.EndEvent();
            }
        }
        if (options.hash && frame % options.fps == 0) {
            output.BeginEvent("StateHash");
            output.Arg(engine::Digest::Hex(stateHash.Of(*world)));
            output.EndEvent();
        }
    }
    if (session && session->GetPhase() == Phase::Ended) {
        output.Flush();
        err << "stovenic-sim: " << session->EndText() << "\n";
        if (!session->GamesApart()) return kRoomFailed;
        std::ostringstream replay;
        session->WriteReplay(replay);
        const std::string path = options.replayPath.empty() ? SimOptions::DefaultReplayPath(ownSeat)
                                                            : options.replayPath;
        if (!engine::AtomicFile::Write(path, replay.str(), why)) {
            err << "stovenic-sim: cannot write the replay " << path << ": " << why << "\n";
            return kWriteFailed;
        }
        err << "stovenic-sim: this device's inputs of every seat are in " << path
            << "; replay them with --players " << players << " --script " << path << " --hash\n";
        return kGamesApart;
    }
    if (session) Leave(*session, *online);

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
        if (options.hash || session)
            summary["state_hash"] = engine::Digest::Hex(stateHash.Of(*world));
        summary["log"] = {{"info", output.Count(engine::LogLevel::Info)},
                          {"warning", output.Count(engine::LogLevel::Warning)},
                          {"error", output.Count(engine::LogLevel::Error)}};
        output.Plain(summary.dump());
    }
    output.Flush();
    return kOk;
}

}  // namespace sim
