/*
 * Runs a room's game inside the window's loop and reports how it went. Each pass asks InputMode
 * where the input goes, then PlayFrames, which takes in what the link brought and either plays the
 * room's due frames in lockstep or runs one plain world frame. During a lockstep frame,
 * BeforeInput hands the seats their input. Endings reach done_ at once at the frame limit, or
 * through endPending_ one pass later so that the closing screen can be drawn. Finish comes last:
 * it leaves the room, flushes the link and gives the exit code.
 */
#include "app/desktop/DesktopRoom.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "engine/core/Digest.h"
#include "engine/world/World.h"
#include "game/utils/StateHash.h"
#include "play/Bot.h"
#include "play/LockstepSession.h"
#ifdef STOVENIC_NET_CLIENT
#include "net/client/WebSocketLink.h"
#endif

namespace desktop {

namespace {

using Phase = play::RoomGame::Phase;

// The longest wait for what was sent last to reach the relay once the player leaves.
constexpr double kFlushSeconds = 2.0;

std::uint32_t FramesOf(double seconds) {
    // No time limit becomes the largest count, so the comparison with FramesPlayed needs no
    // special case; otherwise the product is rounded to the nearest frame.
    if (seconds <= 0.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::llround(seconds * play::RoomGame::kFps));
}

}  // namespace

// The world, input and options are kept by reference and room_ works on the input's own seats and
// stick, so all of them must outlive this object.
DesktopRoom::DesktopRoom(engine::World& world, engine::SteppedClock& clock, DesktopInput& input,
                         const DesktopOptions& options)
    : world_(world),
      input_(input),
      options_(options),
      room_(world, clock, input.GetSeats(), input.Stick()),
      screen_(world),
      lastFrame_(FramesOf(options.seconds)) {
    // The callback captures this, which holds because the class cannot be copied.
    screen_.onLeave = [this] { Leave(); };
}

DesktopRoom::~DesktopRoom() = default;

bool DesktopRoom::Start() {
    if (!options_.RoomMode()) return true;
    std::string why;
    // DesktopOptions::Parse has read the link already.
    if (!play::RoomAddress::Parse(options_.room, address_, why)) {
        std::cerr << "stovenic: --room: " << why << "\n";
        return false;
    }
#ifdef STOVENIC_NET_CLIENT
    net::WebSocketLink::Address relay;
    // 0 means that --players was not given, and the room then gets the fewest players a room can
    // have.
    const int players = options_.players > 0 ? options_.players : play::RoomGame::kFewestPlayers;
    if (!net::WebSocketLink::ParseUrl(address_.RelayUrl(players), relay, why)) {
        std::cerr << "stovenic: " << why << "\n";
        return false;
    }
    auto link = std::make_unique<net::WebSocketLink>(relay);
    // Taken before the move, which empties the unique_ptr; FlushLink needs the pointer once room_
    // owns the link.
    link_ = link.get();
    room_.SetRobotPlays(options_.bot);
    room_.Connect(std::move(link), address_.code);
    return true;
#else
    std::cerr << "stovenic: this build cannot connect to a server (" << options_.room << ")\n";
    return false;
#endif
}

DesktopInput::Mode DesktopRoom::InputMode() const {
    // Lockstep is asked first, so the room's game takes the input even if the screen is still
    // shown.
    if (room_.Lockstep()) return DesktopInput::Mode::RoomGame;
    return screen_.Shown() ? DesktopInput::Mode::RoomScreen : DesktopInput::Mode::Game;
}

void DesktopRoom::PlayFrames() {
    // The end's screen, made in the pass before, is drawn once at the window's scale.
    if (endPending_) done_ = true;

    // Leaving comes before Poll, so the screen that Leave marks stale is redrawn in this same
    // pass.
    if (input_.TakeLeave()) Leave();
    Poll();
    if (!room_.Lockstep()) {
        world_.Frame();
        return;
    }
    room_.PlayDueFrames(lastFrame_);
    // Tested before the frame limit: a level that ends on the last allowed frame is reported with
    // the room's final count and hash.
    if (room_.GetPhase() == Phase::Finished) return LevelOver();
    const play::LockstepSession* session = room_.Session();
    if (session && session->FramesPlayed() >= lastFrame_) {
        framesPlayed_ = session->FramesPlayed();
        // Hashed as soon as the limit is reached, before another frame can change the world; done_
        // then keeps Finish from reading it again.
        stateHash_ = Stovenic::Utils::StateHash().Of(world_);
        done_ = true;
    }
}

void DesktopRoom::Leave() {
    room_.Leave();
    screenStale_ = true;  // the screen goes with the room
}

void DesktopRoom::Poll() {
    // The phase before polling is kept so that Ended runs on the change to Failed and not again on
    // each later pass.
    const Phase before = room_.GetPhase();
    if (room_.Poll()) screenStale_ = true;
    if (room_.GetPhase() == Phase::Failed && before != Phase::Failed) Ended();
    // A scene loaded since (the room's kitchen, or the title after it) has no screen yet.
    if (screenStale_ ||
        (room_.GetPhase() != Phase::Idle && !room_.Lockstep() && !screen_.Shown())) {
        screenStale_ = false;
        screen_.Show(room_, address_.PageLink(room_.Code()));
    }
}

void DesktopRoom::Ended() {
    std::cerr << "stovenic: " << room_.Failure() << "\n";
    failed_ = true;
    // Only a run with --seconds closes by itself; without it the window stays open on the
    // failure's screen.
    if (options_.seconds > 0.0) endPending_ = true;
}

// The level's end ended the room for every device: its result is on the screen.
void DesktopRoom::LevelOver() {
    // The count and hash come from the room's result and not from the world as it stands now.
    framesPlayed_ = room_.FinalFrames();
    stateHash_ = room_.FinalHash();
    screenStale_ = true;
    std::cerr << "stovenic: " << room_.Result() << "\n";
    if (options_.seconds > 0.0) endPending_ = true;
}

void DesktopRoom::BeforeInput() {
    if (!room_.Lockstep()) return;
    // The seats' input has to be in place before SeatsFrame acts on it; swapped, the seats would
    // run on what they held before.
    room_.DeliverInputs();
    input_.SeatsFrame();
}

int DesktopRoom::Finish() {
    // The window was closed in mid-game: nothing has stored the count and hash yet, so they are
    // taken here while the session still exists.
    if (room_.Lockstep() && !done_) {
        framesPlayed_ = room_.Session()->FramesPlayed();
        stateHash_ = Stovenic::Utils::StateHash().Of(world_);
    }
    // Everything the summary needs is copied before room_.Leave(), which ends the state it is read
    // from. A game left at frame 0 still counts as played while in lockstep; a room that never
    // started one gets no state_hash.
    const bool played = room_.Lockstep() || framesPlayed_ > 0;
    const play::RoomGame::Phase phase = room_.GetPhase();
    const int seat = room_.LocalSeat();
    const int players = room_.Players();
    const std::string failure = room_.Failure();
    const std::string result = room_.Result();
    room_.Leave();
    FlushLink();
    if (options_.summary) {
        nlohmann::ordered_json summary;
        summary["phase"] = play::RoomGame::PhaseName(phase);
        summary["seat"] = seat;
        summary["players"] = players;
        summary["frames"] = framesPlayed_;
        if (played) summary["state_hash"] = engine::Digest::Hex(stateHash_);
        if (!failure.empty()) summary["failure"] = failure;
        if (!result.empty()) summary["result"] = result;
        std::cout << summary.dump() << std::endl;
    }
    // A player at the window saw why and went on; an unattended run says it failed.
    return failed_ && options_.seconds > 0.0 ? DesktopApp::kRoomFailed : DesktopApp::kOk;
}

void DesktopRoom::FlushLink() {
#ifdef STOVENIC_NET_CLIENT
    // Null without --room or when Start failed before connecting.
    if (!link_) return;
    // The steady clock keeps the limit at two seconds even if the system's time is changed
    // meanwhile.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kFlushSeconds);
    net::Message message;
    while (link_->GetState() != play::RoomLink::State::Closed &&
           std::chrono::steady_clock::now() < end) {
        link_->Wait(0.05);
        // Incoming messages are taken and dropped, as the room has been left.
        while (link_->Poll(message)) {
        }
    }
#endif
}

}  // namespace desktop
