/*
 * Keeps a room's seats from waiting through play to the end, passing what one member sends to the
 * others. Before the start, Join fills seats and AnnounceSeats reports them; once StartIfFull has
 * set the playing flags, Receive sorts each message into an input, a hash or a ping. A seat drops
 * out through Leave, a broken rule or Tick, and each of these ends in Replace, while differing
 * hashes end the room through EndForAll. A seat's member pointer is cleared before Close is called
 * on that member.
 */
#include "net/Room.h"

#include <algorithm>
#include <limits>

namespace net {

Room::Room(RoomCode code, int players) : code_(code), players_(players) {}

int Room::MemberCount() const {
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(),
                                          [](const Seat& s) { return s.member != nullptr; }));
}

// A null member gives -1 rather than matching the first empty seat, whose pointer is null too.
int Room::SeatOf(const RoomMember* member) const {
    for (int i = 0; i < kMaxSeats; ++i)
        if (member && seats_[i].member == member) return i;
    return -1;
}

int Room::Join(RoomMember* member, Reason& refusal) {
    if (over_ || started_) return refusal = Reason::RoomFull, -1;
    // Only the first players_ seats are offered, lowest first, so a seat freed before the start is
    // the next one given out.
    for (int i = 0; i < players_; ++i) {
        if (seats_[i].member) continue;
        seats_[i] = Seat{};
        seats_[i].member = member;
        return i;
    }
    refusal = Reason::RoomFull;
    return -1;
}

void Room::AnnounceSeats() {
    if (started_ || over_) return;
    Message seats;
    seats.type = MessageType::Seats;
    seats.players = static_cast<std::uint8_t>(players_);
    // Bit i stands for seat i: seats 0 and 2 taken give 1 + 4 = 5.
    for (int i = 0; i < kMaxSeats; ++i)
        if (seats_[i].member) seats.taken |= static_cast<std::uint8_t>(1u << i);
    for (const Seat& seat : seats_)
        if (seat.member) seat.member->Send(seats);
}

void Room::StartIfFull(double now) {
    if (started_ || over_ || MemberCount() < players_) return;
    started_ = true;
    Message start;
    start.type = MessageType::Start;
    start.players = static_cast<std::uint8_t>(players_);
    start.frame = 0;
    for (Seat& seat : seats_) {
        if (!seat.member) continue;
        seat.playing = true;
        // Silence is counted from the start, not from the default 0.0, which could make the next
        // Tick drop a seat that has not spoken yet.
        seat.lastHeard = now;
        seat.member->Send(start);
    }
}

// Before the start only AnnounceSeats has an effect here; afterwards it returns at once and
// Replace tells the others.
void Room::Leave(RoomMember* member) {
    const int seat = SeatOf(member);
    if (seat < 0) return;
    seats_[seat].member = nullptr;
    if (seats_[seat].playing) Replace(seat);
    AnnounceSeats();
}

bool Room::Receive(RoomMember* member, const Message& message, double now, Reason& reason) {
    const int seat = SeatOf(member);
    if (seat < 0) return true;  // ended or replaced meanwhile: nothing more to do
    // Whatever the type, a message counts as a sign of life, so pings alone keep a seat from being
    // replaced.
    seats_[seat].lastHeard = now;
    bool ok = true;
    switch (message.type) {
        case MessageType::Input:
            ok = ReceiveInput(seat, message, reason);
            break;
        case MessageType::Hash:
            ok = started_ && seats_[seat].playing;
            if (!ok) reason = Reason::OutOfWindow;
            if (ok) ReceiveHash(seat, message);
            break;
        case MessageType::Ping: {
            Message pong;
            pong.type = MessageType::Pong;
            pong.time = message.time;
            member->Send(pong);
            break;
        }
        default:  // the relay's own messages have no business coming from a client
            ok = false;
            reason = Reason::Malformed;
            break;
    }
    if (!ok && seats_[seat].member == member) Leave(member);
    return ok;
}

bool Room::ReceiveInput(int seat, const Message& message, Reason& reason) {
    Seat& s = seats_[seat];
    if (message.seat != seat) return reason = Reason::Malformed, false;
    // With the slowest seat waiting for frame 10, frame 74 still passes and 75 does not. Testing
    // s.playing first means SlowestFrame counts at least the sender and cannot return its maximum,
    // to which adding the window would wrap around.
    const bool inTurn = started_ && s.playing && message.frame == s.nextFrame &&
                        message.frame <= SlowestFrame() + kFrameWindow;
    if (!inTurn) return reason = Reason::OutOfWindow, false;
    ++s.nextFrame;
    SendToOthers(seat, message);
    return true;
}

// Each seat keeps only its latest hash, so two seats are compared when their latest frames are the
// same.
void Room::ReceiveHash(int seat, const Message& message) {
    Seat& s = seats_[seat];
    s.hashFrame = message.frame;
    s.hash = message.hash;
    s.hasHash = true;
    for (int i = 0; i < kMaxSeats; ++i) {
        const Seat& other = seats_[i];
        if (i == seat || !other.playing || !other.hasHash || other.hashFrame != s.hashFrame)
            continue;
        // EndForAll resets the seats that s and other refer to, so the loop must stop here.
        if (other.hash != s.hash) return EndForAll(Reason::HashMismatch);
    }
}

std::uint32_t Room::SlowestFrame() const {
    std::uint32_t slowest = std::numeric_limits<std::uint32_t>::max();
    for (const Seat& s : seats_)
        if (s.playing) slowest = std::min(slowest, s.nextFrame);
    return slowest;
}

void Room::Tick(double now) {
    for (int i = 0; i < kMaxSeats; ++i) {
        Seat& s = seats_[i];
        // Exactly kSilenceSeconds of silence is still allowed, and a seat waiting for the start is
        // not timed.
        if (!s.member || !s.playing || now - s.lastHeard <= kSilenceSeconds) continue;
        RoomMember* silent = s.member;
        s.member = nullptr;
        Replace(i);
        silent->Close(Reason::Silent);
    }
}

void Room::Replace(int seat) {
    Seat& s = seats_[seat];
    // From here SlowestFrame passes over the seat, so its stalled frame no longer holds the others
    // back.
    s.playing = false;
    Message replaced;
    replaced.type = MessageType::SeatReplaced;
    replaced.seat = static_cast<std::uint8_t>(seat);
    // After inputs for frames 0 to 41 this is 42; a seat that sent none gives 0.
    replaced.frame = s.nextFrame;
    SendToOthers(seat, replaced);
}

void Room::EndForAll(Reason reason) {
    over_ = true;
    for (Seat& s : seats_) {
        RoomMember* member = s.member;
        s = Seat{};
        if (member) member->Close(reason);
    }
}

void Room::SendToOthers(int seat, const Message& message) {
    for (int i = 0; i < kMaxSeats; ++i)
        if (i != seat && seats_[i].member) seats_[i].member->Send(message);
}

}  // namespace net
