#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "play/RoomLink.h"

namespace engine {
class SteppedClock;
class World;
}  // namespace engine

namespace play {

class Bot;
class LockstepSession;
class Seats;
class StickFeed;

// "Play with friends" as every windowed front end plays it: a room on the relay, played in
// lockstep with the other devices (LockstepSession). The front end opens the link (to make a
// room or to join one by its code) and hands it over; while the room fills, its screen shows
// which places are taken, and when it is full every device starts the room's kitchen afresh in
// the same frame: the clock at 0 moving a frame at a time, the same seed, the shared game of the
// room's players, this device's controllers (or the robot) on its own chef. Frames are played
// at the room's pace, catching up a few at a time when the device fell behind. Whatever ends it
// early (an unknown or full room, a lost connection, games that went out of step) is kept in
// words (Failure) and the game is back at its title. The level's end ends the room for every
// device after the same frame: the time over and the game-over menu with the kitchen's score are
// shown for a few seconds (LockstepSession::LevelFinished), then the room is Finished, its result
// in words (Result) over the title.
// A room's game never pauses: a seat's start reaches the game only at the title's menu, where it
// begins the level (LockstepSession).
//
// A front end's loop, each pass:
//     if (room.Poll()) ...show the room's state anew...;
//     if (room.Lockstep()) room.PlayDueFrames(); else world.Frame();
// and in the world's input step, in a room's game: this device's controllers give their seat's
// input, then DeliverInputs(), then Seats::Frame().
class RoomGame {
  public:
    enum class Phase { Idle, Connecting, Waiting, Playing, Failed, Finished };
    static constexpr int kFps = 60;
    static constexpr int kFewestPlayers = 2;
    // Frames played in one pass at most when the device fell behind the room's pace.
    static constexpr int kMostFramesAtOnce = 4;
    // The seed every device's world starts the room's kitchen with (the simulator's default).
    static constexpr unsigned long long kSeed = 1;

    RoomGame(engine::World& world, engine::SteppedClock& clock, Seats& seats, StickFeed& stick);
    ~RoomGame();
    RoomGame(const RoomGame&) = delete;
    RoomGame& operator=(const RoomGame&) = delete;

    // Starts talking to the room through `link`, opened to make a room or to join the one of
    // `code` (empty when making one). Does nothing unless Idle or Failed.
    void Connect(std::unique_ptr<RoomLink> link, std::string_view code);
    // True (and nothing else happens) while a room is being joined, waited for or played.
    bool Busy() const {
        return phase_ == Phase::Connecting || phase_ == Phase::Waiting || phase_ == Phase::Playing;
    }
    // The room has ended, by a fault (Failed) or at the level's end (Finished).
    bool Ended() const { return phase_ == Phase::Failed || phase_ == Phase::Finished; }
    // The player backs out: the link closes and the game is at its title.
    void Leave();
    // Ends the room with `text` for the player (a lost connection's words when empty).
    void Fail(std::string text);
    // The robot plays this device's chef in the room's game.
    void SetRobotPlays(bool robot) { robotPlays_ = robot; }

    // Once a pass, before any world frame: what the relay sent, the start of the room's game or
    // its end. True when what a room's screen shows changed (the phase, the code, who is in).
    bool Poll();
    // In a room's game: the world frames due now, each played only with every seat's input.
    bool Lockstep() const { return phase_ == Phase::Playing; }
    int FramesDue() const;
    bool CanPlayFrame() const;
    // Plays the frames due whose inputs are here, none beyond frame `last` (the count of frames
    // played).
    void PlayDueFrames(std::uint32_t last = std::numeric_limits<std::uint32_t>::max());
    // Plays the next frame if every seat's input for it is here (false otherwise), whether due
    // or not; the room ends after the frame that ends it.
    bool PlayFrame();
    // Inside the world's input step, after this device's controllers gave their seat's input:
    // the robot's, then every seat's as all devices have it.
    void DeliverInputs();

    Phase GetPhase() const { return phase_; }
    const std::string& Code() const { return code_; }
    const std::string& Failure() const { return failure_; }
    // Once Finished: the level's result in words ("Time over! The kitchen scored ...").
    const std::string& Result() const { return result_; }
    // Once Finished: the frames the room's game played and the state hash after the last.
    std::uint32_t FinalFrames() const { return finalFrames_; }
    std::uint64_t FinalHash() const { return finalHash_; }
    // Known once seated (0 before).
    int LocalSeat() const;
    int Players() const;
    // The seat is taken: this device's, one the relay said is in, or every seat once playing.
    bool Taken(int seat) const;
    // The session of the room (null before the first Connect), for what a screen reports.
    const LockstepSession* Session() const { return session_.get(); }
    static const char* PhaseName(Phase phase);

  private:
    void StartGame();
    void BackToTitle();
    void Finish();

    engine::World& world_;
    engine::SteppedClock& clock_;
    Seats& seats_;
    StickFeed& stick_;
    // The link outlives the session that talks through it.
    std::unique_ptr<RoomLink> link_;
    std::unique_ptr<LockstepSession> session_;
    std::unique_ptr<Bot> robot_;
    bool robotPlays_ = false;
    Phase phase_ = Phase::Idle;
    std::string code_;
    std::string failure_;
    std::string result_;
    std::uint32_t finalFrames_ = 0;
    std::uint64_t finalHash_ = 0;
    double startedAt_ = 0.0;   // wall-clock seconds of the room's frame 0
    unsigned shownTaken_ = 0;  // the places taken when Poll last said the screen changed
};

}  // namespace play
