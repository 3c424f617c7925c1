#include "app/web/OnlinePlay.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/web/GameParts.h"
#include "app/web/PageClock.h"
#include "engine/core/Digest.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/world/World.h"
#include "game/player/InputController.h"
#include "game/ui/JoinPanelUI.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/SettingsPanelUI.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/LockstepSession.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace web {

namespace {

using Stovenic::Player::InputController;
using Session = play::LockstepSession;

// Tells the page what to show over the game (shell/index.html).
EM_JS(void, PageOnlineChanged, (const char* state), {
    if (Module.onOnline) Module.onOnline(JSON.parse(UTF8ToString(state)));
});

// The room code of the page's link ("/room/CODE"), or "" for a page opened otherwise.
EM_JS(void, PageRoomCode, (char* out, int size), {
    var parts = location.pathname.split("/");
    var room = parts.length >= 3 && parts[parts.length - 2] == "room";
    stringToUTF8(room ? parts[parts.length - 1] : "", out, size);
});

constexpr int kFewestPlayers = 2;

bool LevelSelectOpen() {
    const Stovenic::UI::LevelSelectUI* select = Stovenic::UI::LevelSelectUI::Current();
    return select && select->IsOpen();
}

}  // namespace

OnlinePlay::OnlinePlay(engine::World& world, PageClock& clock, const GameParts& parts,
                       play::Seats& seats, play::StickFeed& stick)
    : world_(world), clock_(clock), parts_(parts), seats_(seats), stick_(stick) {}

OnlinePlay::~OnlinePlay() = default;

const char* OnlinePlay::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Idle:
            return "idle";
        case Phase::Connecting:
            return "connecting";
        case Phase::Waiting:
            return "waiting";
        case Phase::Playing:
            return "playing";
        case Phase::Failed:
            return "failed";
    }
    return "idle";
}

void OnlinePlay::Create(int players) {
    if (phase_ != Phase::Idle && phase_ != Phase::Failed) return;
    if (players < kFewestPlayers || players > play::kMostRoomPlayers) {
        Fail("A room is for 2 to 4 players.");
        return;
    }
    Connect("/new?players=" + std::to_string(players));
}

bool OnlinePlay::Join(std::string_view code) {
    if (!net::IsRoomCode(code) || (phase_ != Phase::Idle && phase_ != Phase::Failed)) return false;
    std::string path = "/";
    Connect(path.append(code));
    code_.assign(code);
    return true;
}

void OnlinePlay::JoinByPageLink() {
    std::array<char, 64> code{};
    PageRoomCode(code.data(), static_cast<int>(code.size()));
    if (code[0] == '\0') return;
    if (!Join(code.data())) Fail("That link does not name a room.");
}

void OnlinePlay::Connect(std::string_view path) {
    code_.clear();
    failure_.clear();
    shownTaken_ = 0;
    phase_ = Phase::Connecting;
    link_.Open(path);
    session_ = std::make_unique<Session>(link_, kFps);
    TellPage();
}

void OnlinePlay::Leave() {
    if (phase_ == Phase::Idle) return;
    const bool wasPlaying = phase_ == Phase::Playing;
    if (session_) session_->Leave();
    session_.reset();
    phase_ = Phase::Idle;
    failure_.clear();
    if (wasPlaying) BackToTitle();
    TellPage();
}

void OnlinePlay::Poll() {
    if (session_) {
        session_->Poll(clock_.RealNow());
        const Session::Phase now = session_->GetPhase();
        if (now == Session::Phase::Ended) {
            Fail(session_->GamesApart()
                     ? "The game went out of step with the others; the room is closed."
                     : session_->EndText());
        } else if (now == Session::Phase::Waiting && phase_ != Phase::Waiting) {
            if (session_->CreatedRoom())
                code_.assign(session_->Code().data(), session_->Code().size());
            phase_ = Phase::Waiting;
            engine::Log::Info("[Online] In room ", code_, " as player ", session_->LocalSeat(),
                              " of ", session_->Players());
            TellPage();
        } else if (now == Session::Phase::Waiting && shownTaken_ != link_.LatestSeats().taken) {
            shownTaken_ = link_.LatestSeats().taken;  // who has come in or gone since
            TellPage();
        } else if (now == Session::Phase::Playing && phase_ != Phase::Playing) {
            StartGame();
        }
    }
    if (const bool free = MenuFree(); free != menuFree_) {
        menuFree_ = free;
        TellPage();
    }
}

// Every device does the same here in the same frame: the room's kitchen afresh, as a new world
// would load it, with the room's players.
void OnlinePlay::StartGame() {
    const int players = session_->Players();
    const int own = session_->LocalSeat();
    phase_ = Phase::Playing;
    engine::Log::Info("[Online] The room is full: ", players, " players start");
    Stovenic::UI::LevelSelectUI::SetEnabled(false);
    InputController::SetCoopPlayers(players);
    InputController::SetRobotSeat(0);
    seats_.Clear();
    robot_.reset();
    clock_.StartFrames(1.0 / kFps);
    world_.RestartClocks();
    world_.GetRandom().Seed(kSeed);
    if (!world_.LoadSceneNow(play::RoomScene(players))) {
        Fail("The room's kitchen could not be loaded.");
        return;
    }
    if (robotPlays_) {
        seats_.Seat(own, {play::Device::Kind::Robot, own});
        robot_ = std::make_unique<play::Bot>(world_, stick_, play::Bot::ChefBit(own), &seats_);
    } else {
        seats_.SeatEveryDevice(own);
    }
    session_->Attach(world_, seats_, stick_);
    startedAt_ = clock_.RealNow();
    TellPage();
}

int OnlinePlay::FramesDue() const {
    if (!session_ || phase_ != Phase::Playing) return 0;
    const auto due = static_cast<long long>(std::floor((clock_.RealNow() - startedAt_) * kFps)) +
                     1 - static_cast<long long>(session_->FramesPlayed());
    return static_cast<int>(std::clamp<long long>(due, 0, kMostFramesAtOnce));
}

bool OnlinePlay::CanPlayFrame() const { return session_ && session_->CanPlayFrame(); }

void OnlinePlay::DeliverInputs() {
    if (!session_ || phase_ != Phase::Playing) return;
    // As the simulator feeds a room's frame: the bot, the stick, then every seat's input.
    if (robot_) {
        robot_->SetInputDelay(session_->Delay());
        robot_->Frame();
    }
    stick_.Frame();
    session_->DeliverInputs();
}

void OnlinePlay::FrameDone() {
    if (session_ && phase_ == Phase::Playing) session_->FrameDone();
}

void OnlinePlay::Fail(std::string text) {
    const bool wasPlaying = phase_ == Phase::Playing;
    if (session_) session_->Leave();
    failure_ = text.empty() ? std::string("The connection was lost.") : std::move(text);
    phase_ = Phase::Failed;
    engine::Log::Info("[Online] ", failure_);
    if (wasPlaying) BackToTitle();
    TellPage();
}

void OnlinePlay::BackToTitle() {
    robot_.reset();
    seats_.Clear();
    InputController::SetCoopPlayers(0);
    Stovenic::UI::LevelSelectUI::SetEnabled(true);
    clock_.BackToRealTime();
    world_.RestartClocks();
    world_.LoadSceneNow(0);
}

bool OnlinePlay::MenuFree() const {
    return (phase_ == Phase::Idle || phase_ == Phase::Failed) && parts_.InitialMenuOpen() &&
           !Stovenic::UI::JoinPanelUI::IsOpen() && !Stovenic::UI::SettingsPanelUI::IsOpen() &&
           !LevelSelectOpen();
}

nlohmann::ordered_json OnlinePlay::State() const {
    nlohmann::ordered_json j;
    j["phase"] = PhaseName(phase_);
    j["menu"] = menuFree_;
    j["places"] = play::kMostRoomPlayers;
    j["code"] = code_;
    const bool seated = session_ && session_->LocalSeat() > 0;
    j["seat"] = seated ? session_->LocalSeat() : 0;
    const int players = seated ? session_->Players() : 0;
    j["players"] = players;
    const unsigned taken =
        phase_ == Phase::Playing ? (1u << players) - 1 : link_.LatestSeats().taken;
    nlohmann::ordered_json places = nlohmann::ordered_json::array();
    for (int seat = 1; seat <= players; ++seat)
        places.push_back(seat == j["seat"] || ((taken >> (seat - 1)) & 1u) != 0);
    j["taken"] = places;
    j["failure"] = failure_;
    if (session_ && phase_ == Phase::Playing) {
        j["frame"] = session_->FramesPlayed();
        j["delay"] = session_->Delay();
        j["hashFrame"] = session_->LastHashFrame();
        j["hash"] = engine::Digest::Hex(session_->LastHash());
        nlohmann::ordered_json replaced = nlohmann::ordered_json::array();
        for (int seat = 1; seat <= players; ++seat)
            if (session_->IsReplaced(seat)) replaced.push_back(seat);
        j["replaced"] = replaced;
    }
    return j;
}

void OnlinePlay::TellPage() const { PageOnlineChanged(State().dump().c_str()); }

}  // namespace web
