#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/SeatInput.h"
#include "game/utils/StateHash.h"
#include "net/Message.h"
#include "play/RoomLink.h"

namespace engine {
class World;
}

namespace play {

class Bot;
class Seats;
class StickFeed;

// One client's side of a game across devices, in lockstep through the relay: every device runs
// the whole game and only the seats' inputs travel. The local seat's input of frame F is sent
// for frame F + D, D the input delay (ceil(round trip / frame time) + 1, kept between 2 and 8,
// from Ping and Pong through the relay; when D grows the frames in between are sent at once,
// when it shrinks the session only stops adding). Frame F is played once every seat's input
// for F is here, so every device plays the same frames from the same inputs. After each
// kHashInterval frames the state hash goes to the relay (Hash, its frame the number of frames
// played). A seat the relay announces as replaced from frame X is played from X on by the bot,
// on every device alike. A seat's start reaches the game only while the title's menu is open (a
// game across devices never pauses). The level's end ends the game on every device after the
// same frame: kResultSeconds after the game-over menu opened, no frame more is played
// (LevelFinished). An End or a Refused from the relay, or a closed link, ends the session.
//
// A front end's loop, each pass:
//     session.Poll(now);                        // also while waiting: keeps the round trip
//     if (session.CanPlayFrame()) world.Frame(); // else wait for the link, without spinning
// and in the world's frame, before the input step: the local devices and the bot give their
// input to the seats, then DeliverInputs(), then Seats::Frame(); after the frame FrameDone().
// Attach once the welcome told the seat and the players (GetPhase() is Waiting or Playing),
// before the first frame. Nothing allocates per frame once the replay's room has been reserved.
class LockstepSession {
  public:
    static constexpr int kMinDelay = 2;
    static constexpr int kMaxDelay = 8;
    static constexpr std::uint32_t kHashInterval = 60;  // frames from one hash to the next
    static constexpr double kPingInterval = 0.5;        // seconds from one Ping to the next
    static constexpr int kResultSeconds = 3;  // the game-over menu shown before the game ends
    // Inputs kept per seat ahead of the frame played: the relay lets a seat run at most 64
    // frames ahead of the slowest.
    static constexpr std::uint32_t kRing = 256;

    enum class Phase {
        Connecting,  // no welcome yet
        Waiting,     // seated (RoomCreated or Joined), waiting for the others (Start)
        Playing,
        Ended,
    };

    // `fps`: the game's frames a second (the frame time the delay is measured in, and the times
    // of the replay). `replayFrames`: the frames the replay keeps without growing (a level).
    explicit LockstepSession(RoomLink& link, int fps = 60, std::size_t replayFrames = 60 * 300);
    ~LockstepSession();
    LockstepSession(const LockstepSession&) = delete;
    LockstepSession& operator=(const LockstepSession&) = delete;

    // Reads every message the link holds and sends a Ping every kPingInterval. `now`: seconds
    // on a steady clock of the front end's.
    void Poll(double now);

    Phase GetPhase() const { return phase_; }
    // Known from the welcome on.
    const net::RoomCode& Code() const { return code_; }
    bool CreatedRoom() const { return created_; }
    int LocalSeat() const { return localSeat_; }  // 1 to 4; 0 before the welcome
    int Players() const { return players_; }
    // The relay's latest word before the start on which seats are taken, a bit each (bit 0 for
    // seat 1); 0 before the first.
    unsigned TakenSeats() const { return takenSeats_; }

    // Why it ended: the relay's reason, or None when the link closed (LinkText says why).
    net::Reason EndReason() const { return endReason_; }
    bool GamesApart() const { return endReason_ == net::Reason::HashMismatch; }
    // A line for the player saying why the session ended.
    std::string EndText() const;

    // Ties the session to the game. The front end has seated its local devices (the bot, a
    // script, keys) on LocalSeat(); every other seat of the room is seated here as the relay's.
    // `stick` is for the bots that take over seats.
    void Attach(engine::World& world, Seats& seats, StickFeed& stick);

    // Playing, and every seat's input for the next frame is here.
    bool CanPlayFrame() const;
    // In the frame, after the local devices gave their input and before Seats::Frame: sends the
    // local seat's input (for a frame D later), lets the bot play the replaced seats, and hands
    // every other seat's input for this frame to the seats.
    void DeliverInputs();
    // After the world's frame: counts it and sends the state hash when one is due.
    void FrameDone();

    std::uint32_t FramesPlayed() const { return played_; }
    // The level is over and its result was shown: the game is done on every device.
    bool LevelFinished() const { return levelOver_ && played_ >= endFrame_; }
    // Once the level is over: its final score and the stars it earned.
    int Score() const { return score_; }
    int Stars() const { return stars_; }
    int Delay() const { return delay_; }
    double RoundTrip() const { return roundTrip_; }  // seconds; 0 before the first Pong
    // The relay announced that the bot plays the seat (for a player who left or went silent),
    // from frame ReplacedFrom on.
    bool IsReplaced(int seat) const;
    // Before the frame of a bot that plays the local seat: it is told the input delay its presses
    // take, and keeps off what the replaced seats' bot plans (that bot, which plays on every
    // device alike, decides from the kitchen alone).
    void BriefLocalBot(Bot& bot) const;
    std::uint32_t ReplacedFrom(int seat) const;
    // The state hash sent last, and for which frame (0 before the first).
    std::uint64_t LastHash() const { return lastHash_; }
    std::uint32_t LastHashFrame() const { return lastHashFrame_; }

    // Every seat's input of the frames played so far, as an input script (lines P1 to P4) that
    // `stovenic-sim --players N --script FILE --hash` plays to the same states.
    void WriteReplay(std::ostream& out) const;
    // Leaves the room (the link closes once what was queued is sent).
    void Leave();

  private:
    using Input = net::SeatInput;
    struct SeatState {
        std::array<Input, kRing> inputs{};  // by frame modulo kRing
        std::uint32_t received = 0;         // inputs held for frames 0 .. received - 1
        bool replaced = false;
        std::uint32_t replacedFrom = 0;
        bool botPlays = false;  // from replacedFrom on
    };

    void Receive(const net::Message& message, double now);
    void Welcome(const net::Message& message);
    void Start();
    void ReceiveInput(const net::Message& message);
    void ReceiveReplaced(const net::Message& message);
    void End(net::Reason reason);
    void SendPing(double now);
    void ReceivePong(const net::Message& message, double now);
    void UpdateDelay();
    void SendLocalInput();
    void SendInput(std::uint32_t frame, Input input);
    void PlayReplacedSeats();
    void LevelOver(int score, int stars);
    bool Holds(int seat, std::uint32_t frame) const;
    static Input Quantized(const Stovenic::Player::SeatInput& input);
    static Stovenic::Player::SeatInput Dequantized(Input input);

    RoomLink& link_;
    int fps_;
    Phase phase_ = Phase::Connecting;
    net::RoomCode code_{};
    bool created_ = false;
    int localSeat_ = 0;
    int players_ = 0;
    unsigned takenSeats_ = 0;
    net::Reason endReason_ = net::Reason::None;
    std::string linkText_;

    engine::World* world_ = nullptr;
    Seats* seats_ = nullptr;
    StickFeed* stick_ = nullptr;
    std::array<SeatState, 4> seatStates_{};
    // One bot plays every replaced seat, so that its chefs share one plan.
    std::unique_ptr<Bot> bot_;
    Stovenic::Utils::StateHash stateHash_;

    std::uint32_t played_ = 0;         // frames played; the next frame is this one
    std::uint32_t nextSend_ = 0;       // the frame the local seat's next input is for
    std::uint8_t carriedPresses_ = 0;  // presses of frames whose input was not sent (D shrank)
    int delay_ = kMinDelay;
    double roundTrip_ = 0.0;
    std::array<double, 4> recentTrips_{};  // the latest round trips, the delay follows the most
    std::size_t tripCount_ = 0;
    double nextPing_ = 0.0;
    std::uint64_t lastHash_ = 0;
    std::uint32_t lastHashFrame_ = 0;
    bool levelOver_ = false;
    std::uint32_t endFrame_ = 0;  // the frames played when the game ends, once the level is over
    int score_ = 0;
    int stars_ = 0;
    // Every seat's input of every frame played as the game heard it, seat by seat: the replay.
    std::vector<Input> history_;
};

}  // namespace play
