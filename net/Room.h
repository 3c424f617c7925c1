#pragma once

#include <array>
#include <cstdint>

#include "net/Message.h"
#include "net/RoomMember.h"

namespace net {

// A room of the relay: up to four seats, the players it waits for, and the rules of play it
// enforces without knowing the game. Inputs arrive for consecutive frames from 0 on, are stamped
// with the sender's seat and go to everyone else; hashes of the same frame must agree; a seat
// that leaves or says nothing for kSilenceSeconds is announced as replaced by the bot from the
// frame after its last input. No sockets here: the relay feeds it messages and the time.
class Room {
  public:
    static constexpr int kMaxSeats = 4;
    static constexpr double kSilenceSeconds = 3.0;
    // How far a seat's inputs may run ahead of the slowest seat still playing.
    static constexpr std::uint32_t kFrameWindow = 64;

    Room(RoomCode code, int players);

    const RoomCode& Code() const { return code_; }
    int Players() const { return players_; }
    bool Started() const { return started_; }
    // Over: every member is gone, or a mismatch ended it. The relay then drops the room.
    bool Over() const { return over_ || MemberCount() == 0; }
    int MemberCount() const;

    // Seats the member (the creator gets seat 0): its seat, or -1 with `refusal` when the room
    // is full or already playing. The caller tells the member its seat, then calls
    // StartIfFull.
    int Join(RoomMember* member, Reason& refusal);
    // Before the start: tells everyone which seats are taken (after a join, the caller calls it
    // once it has told the joiner its seat; a leave calls it itself).
    void AnnounceSeats();
    // Once every seat is taken: Start to everyone, and the room plays.
    void StartIfFull(double now);
    // The member's connection is gone: its seat is announced as replaced.
    void Leave(RoomMember* member);
    // A message from a member. False with `reason` when it broke a rule; the member has left
    // the room then and the caller closes it with that reason.
    bool Receive(RoomMember* member, const Message& message, double now, Reason& reason);
    // Replaces the seats that have been silent too long (each is closed).
    void Tick(double now);

  private:
    struct Seat {
        RoomMember* member = nullptr;
        bool playing = false;         // seated when the room started, not replaced since
        std::uint32_t nextFrame = 0;  // the frame its next input must be for
        double lastHeard = 0.0;
        std::uint32_t hashFrame = 0;  // the frame of its latest hash
        std::uint64_t hash = 0;
        bool hasHash = false;
    };

    int SeatOf(const RoomMember* member) const;
    bool ReceiveInput(int seat, const Message& message, Reason& reason);
    void ReceiveHash(int seat, const Message& message);
    std::uint32_t SlowestFrame() const;
    void Replace(int seat);
    void EndForAll(Reason reason);
    void SendToOthers(int seat, const Message& message);

    RoomCode code_;
    int players_;
    bool started_ = false;
    bool over_ = false;
    std::array<Seat, kMaxSeats> seats_{};
};

}  // namespace net
