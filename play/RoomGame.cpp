/*
 * Carries one room from its link to the title again. Connect makes a session on the link, and Poll
 * turns the session's phases into this class's own; the change to Playing loads the kitchen and
 * attaches the session. From then on PlayDueFrames steps the world as often as the clock asks and
 * the inputs allow, with DeliverInputs called inside each frame. Finish, Fail and Leave end it,
 * and go back to the title if the game was being played.
 */
#include "play/RoomGame.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/SteppedClock.h"
#include "engine/world/World.h"
#include "game/player/InputController.h"
#include "game/ui/ControlHints.h"
#include "game/ui/LevelSelectUI.h"
#include "game/utils/StateHash.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/LockstepSession.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace play {

namespace {

using Stovenic::Player::InputController;

}  // namespace

RoomGame::RoomGame(engine::World& world, engine::SteppedClock& clock, Seats& seats,
                   StickFeed& stick)
    : world_(world), clock_(clock), seats_(seats), stick_(stick) {}

RoomGame::~RoomGame() = default;

const char* RoomGame::PhaseName(Phase phase) {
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
        case Phase::Finished:
            return "finished";
    }
    return "idle";
}

void RoomGame::Connect(std::unique_ptr<RoomLink> link, std::string_view code) {
    if (Busy()) return;
    // The session holds a reference to the link, so the old one goes before its link is replaced,
    // and the new one is made after.
    session_.reset();
    link_ = std::move(link);
    code_.assign(code);
    failure_.clear();
    result_.clear();
    finalFrames_ = 0;
    finalHash_ = 0;
    shownTaken_ = 0;
    phase_ = Phase::Connecting;
    session_ = std::make_unique<LockstepSession>(*link_, kFps);
}

void RoomGame::Leave() {
    if (phase_ == Phase::Idle) return;
    // Read before the phase changes. After Failed or Finished the title is already back, and it is
    // not loaded a second time.
    const bool wasPlaying = phase_ == Phase::Playing;
    if (session_) session_->Leave();
    session_.reset();  // the link stays until the next room: what it queued still goes out
    phase_ = Phase::Idle;
    failure_.clear();
    if (wasPlaying) BackToTitle();
}

// True when something to show has changed: the phase, or who is seated while waiting.
bool RoomGame::Poll() {
    if (!session_ || !Busy()) return false;
    session_->Poll(clock_.RealNow());
    const LockstepSession::Phase now = session_->GetPhase();
    if (now == LockstepSession::Phase::Ended) {
        Fail(session_->GamesApart()
                 ? "The game went out of step with the others; the room is closed."
                 : session_->EndText());
        return true;
    }
    if (now == LockstepSession::Phase::Waiting && phase_ != Phase::Waiting) {
        // Whoever made the room learns its code only from the welcome; one who joined keeps the
        // code given to Connect.
        if (session_->CreatedRoom()) code_.assign(session_->Code().data(), session_->Code().size());
        phase_ = Phase::Waiting;
        shownTaken_ = session_->TakenSeats();
        engine::Log::Info("[Online] In room ", code_, " as player ", session_->LocalSeat(), " of ",
                          session_->Players());
        return true;
    }
    if (now == LockstepSession::Phase::Waiting && shownTaken_ != session_->TakenSeats()) {
        shownTaken_ = session_->TakenSeats();  // who has come in or gone since
        return true;
    }
    if (now == LockstepSession::Phase::Playing && phase_ != Phase::Playing) {
        StartGame();
        return true;
    }
    return false;
}

// Every device does the same here in the same frame: the room's kitchen afresh, as a new world
// would load it, with the room's players.
void RoomGame::StartGame() {
    const int players = session_->Players();
    const int own = session_->LocalSeat();
    // Set before the loading, so that a Fail below sees a game in play and BackToTitle undoes the
    // settings made here.
    phase_ = Phase::Playing;
    engine::Log::Info("[Online] The room is full: ", players, " players start");
    Stovenic::UI::LevelSelectUI::SetEnabled(false);
    Stovenic::UI::ControlHints::SetPauseOffered(false);
    InputController::SetCoopPlayers(players);
    InputController::SetRobotSeat(0);
    seats_.Clear();
    robot_.reset();
    clock_.StartFrames(kFps);
    world_.RestartClocks();
    // Seeded before the scene loads, so that random numbers drawn while loading are the same on
    // every device too.
    world_.GetRandom().Seed(kSeed);
    if (!world_.LoadSceneNow(RoomScene(players))) {
        Fail("The room's kitchen could not be loaded.");
        return;
    }
    // The own seat gets its device before Attach, which gives the remaining seats to the relay.
    if (robotPlays_) {
        seats_.Seat(own, {Device::Kind::Robot, own});
        robot_ = std::make_unique<Bot>(world_, stick_, Bot::ChefBit(own), &seats_);
    } else {
        seats_.SeatEveryDevice(own);
    }
    session_->Attach(world_, seats_, stick_);
    // Taken after the loading, whose time would otherwise count as frames overdue.
    startedAt_ = clock_.RealNow();
}

int RoomGame::FramesDue() const {
    if (!session_ || phase_ != Phase::Playing) return 0;
    // The 1 makes the first frame due at once. At 60 frames a second, 0.11 s after the start gives
    // 6 + 1 = 7; with 4 played, 3 are due. The clamp spreads a long stall's backlog over several
    // calls, and turns a count below zero into none.
    const auto due = static_cast<long long>(std::floor((clock_.RealNow() - startedAt_) * kFps)) +
                     1 - static_cast<long long>(session_->FramesPlayed());
    return static_cast<int>(std::clamp<long long>(due, 0, kMostFramesAtOnce));
}

bool RoomGame::CanPlayFrame() const { return session_ && session_->CanPlayFrame(); }

void RoomGame::PlayDueFrames(std::uint32_t last) {
    // The number due is taken once, so time spent in these frames waits for the next call. `last`
    // is a total of frames played, not a number to add; the session is tested again each time
    // because a frame may end it.
    for (int due = FramesDue(); due > 0 && session_ && session_->FramesPlayed() < last; --due)
        if (!PlayFrame()) return;
}

bool RoomGame::PlayFrame() {
    if (!CanPlayFrame() || phase_ != Phase::Playing) return false;
    clock_.NextFrame();
    world_.Frame();
    // The world's frame may itself have left or failed the room; the frame was still played, but
    // there is no session left to count it.
    if (!session_ || phase_ != Phase::Playing) return true;
    session_->FrameDone();
    if (session_->LevelFinished()) Finish();
    return true;
}

// Every device ends the room after the same frame: nothing of the game is left to agree on.
void RoomGame::Finish() {
    const int score = session_->Score();
    result_ = "Time over! The kitchen scored " + std::to_string(score) +
              (score == 1 || score == -1 ? " point" : " points") + " and earned " +
              std::to_string(session_->Stars()) + " of 3 stars.";
    finalFrames_ = session_->FramesPlayed();
    // Hashed before BackToTitle loads another scene over the kitchen.
    finalHash_ = Stovenic::Utils::StateHash().Of(world_);
    // The session is left but not destroyed, so the seat and the number of players can still be
    // asked for.
    session_->Leave();
    phase_ = Phase::Finished;
    engine::Log::Info("[Online] The level is over: ", result_);
    BackToTitle();
}

void RoomGame::DeliverInputs() {
    if (!session_ || phase_ != Phase::Playing) return;
    // As the simulator feeds a room's frame: the bot, then every seat's input. The stick feed
    // is left out: nothing steers it in a room, and it would drive the touch controls' stick,
    // which only a phone shows.
    if (robot_) {
        session_->BriefLocalBot(*robot_);
        robot_->Frame();
    }
    session_->DeliverInputs();
}

void RoomGame::Fail(std::string text) {
    const bool wasPlaying = phase_ == Phase::Playing;
    if (session_) session_->Leave();
    // A session that ended without a reason in words gives an empty text.
    failure_ = text.empty() ? std::string("The connection was lost.") : std::move(text);
    phase_ = Phase::Failed;
    engine::Log::Info("[Online] ", failure_);
    if (wasPlaying) BackToTitle();
}

// Undoes what StartGame set: pausing, level choice, seats, player count and the stepped clock.
// Callers change the phase first, so the title loads with the room no longer in play.
void RoomGame::BackToTitle() {
    Stovenic::UI::ControlHints::SetPauseOffered(true);
    robot_.reset();
    seats_.Clear();
    InputController::SetCoopPlayers(0);
    Stovenic::UI::LevelSelectUI::SetEnabled(true);
    clock_.BackToRealTime();
    world_.RestartClocks();
    world_.LoadSceneNow(0);
}

int RoomGame::LocalSeat() const { return session_ ? session_->LocalSeat() : 0; }

// A seat above 0 also proves that there is a session to ask.
int RoomGame::Players() const { return LocalSeat() > 0 ? session_->Players() : 0; }

bool RoomGame::Taken(int seat) const {
    if (seat < 1 || seat > Players()) return false;
    if (seat == LocalSeat() || phase_ == Phase::Playing) return true;
    // The relay's bits describe the room before the start, hence the earlier return while playing.
    // With bits 0101, seat 3 shifts by 2 and reads 1, seat 2 reads 0. The range check above keeps
    // the shift valid and the session present.
    return ((session_->TakenSeats() >> (seat - 1)) & 1u) != 0;
}

}  // namespace play
