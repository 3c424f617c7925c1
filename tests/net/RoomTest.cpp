/*
 * Plays the relay's side of a game without a network. Recorder members join a Room, messages are
 * handed to Receive with a made-up time, and the tests read what each member was sent or why it
 * was closed. A room fills by Join, begins with StartIfFull, and from then on relays inputs,
 * compares hashes and replaces players who leave, fall silent or break the rules. The Lobby tests
 * cover how rooms get their codes, are found by them and disappear.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "net/Lobby.h"
#include "net/Room.h"

namespace {

using net::Message;
using net::MessageType;
using net::Reason;
using net::Room;

// A member that keeps what it was sent and how it was closed.
struct Recorder : net::RoomMember {
    std::vector<Message> got;
    bool closed = false;
    Reason closedFor = Reason::None;
    void Send(const Message& m) override { got.push_back(m); }
    void Close(Reason reason) override {
        closed = true;
        closedFor = reason;
    }
    int Count(MessageType type) const {
        int n = 0;
        for (const Message& m : got) n += m.type == type;
        return n;
    }
};

// The stick value is not a default, so comparing a relayed message with this one also shows that
// the input itself arrived.
Message Input(int seat, std::uint32_t frame) {
    Message m;
    m.type = MessageType::Input;
    m.seat = static_cast<std::uint8_t>(seat);
    m.frame = frame;
    m.input.stickX = 40;
    return m;
}

Message Hash(std::uint32_t frame, std::uint64_t hash) {
    Message m;
    m.type = MessageType::Hash;
    m.frame = frame;
    m.hash = hash;
    return m;
}

class RoomTest : public ::testing::Test {
  protected:
    // A started room of two.
    RoomTest() : room(net::RoomCode{}, 2) {
        Reason refusal{};
        EXPECT_EQ(room.Join(&a, refusal), 0);
        room.StartIfFull(0.0);
        // Joining does not start a room by itself, and with one of two seats filled StartIfFull
        // changes nothing.
        EXPECT_FALSE(room.Started());
        EXPECT_EQ(room.Join(&b, refusal), 1);
        room.StartIfFull(0.0);
    }
    // Passes the message on as if it came from the given member and keeps the reason in last, so a
    // test can check the result first and the reason afterwards.
    bool Send(Recorder& from, const Message& m, double now = 0.0) {
        Reason reason{};
        const bool ok = room.Receive(&from, m, now, reason);
        last = reason;
        return ok;
    }

    Room room;
    Recorder a, b;
    Reason last = Reason::None;
};

TEST_F(RoomTest, StartsWhenFullAndRelaysInputsStampedToTheOthers) {
    ASSERT_TRUE(room.Started());
    EXPECT_EQ(a.Count(MessageType::Start), 1);
    EXPECT_EQ(b.Count(MessageType::Start), 1);
    for (std::uint32_t f = 0; f < 3; ++f) {
        EXPECT_TRUE(Send(a, Input(0, f)));
        EXPECT_TRUE(Send(b, Input(1, f)));
    }
    // Six inputs were sent but b got three: a member's own inputs are not sent back to it.
    ASSERT_EQ(b.Count(MessageType::Input), 3);
    EXPECT_EQ(b.got.back(), Input(0, 2));
    EXPECT_EQ(a.got.back(), Input(1, 2));
    Recorder late;
    Reason refusal{};
    // A refused Join returns -1 in place of a seat number and gives the reason through its second
    // argument.
    EXPECT_EQ(room.Join(&late, refusal), -1);
    EXPECT_EQ(refusal, Reason::RoomFull);
}

TEST_F(RoomTest, AnInputOutOfTurnOrForAnotherSeatEndsThatPlayerOnly) {
    struct Case {
        const char* what;
        Message message;
        Reason reason;
    };
    const Case cases[] = {
        {"a frame skipped", Input(0, 1), Reason::OutOfWindow},
        {"another seat's input", Input(1, 0), Reason::Malformed},
        {"a relay's message", Message{}, Reason::Malformed},
    };
    // A new room for each case, because the bad message costs x its seat.
    for (const Case& c : cases) {
        Room fresh(net::RoomCode{}, 2);
        Recorder x, y;
        Reason refusal{};
        fresh.Join(&x, refusal);
        fresh.Join(&y, refusal);
        fresh.StartIfFull(0.0);
        Message bad = c.message;
        // If a default Message is a Ping, it is turned into a Start, which a player is not allowed
        // to send.
        if (bad.type == MessageType::Ping) bad.type = MessageType::Start;
        Reason reason{};
        EXPECT_FALSE(fresh.Receive(&x, bad, 0.0, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        ASSERT_EQ(y.Count(MessageType::SeatReplaced), 1) << c.what;
        EXPECT_EQ(y.got.back().seat, 0);
        // No input of x was accepted, so the replacement takes over from frame 0.
        EXPECT_EQ(y.got.back().frame, 0u);
        EXPECT_TRUE(fresh.Receive(&y, Input(1, 0), 0.0, reason)) << c.what << ": the room goes on";
        EXPECT_FALSE(fresh.Over());
    }
}

TEST_F(RoomTest, InputsMayNotRunFarAheadOfTheSlowestSeat) {
    // b has sent nothing, so a may send frames 0 to kFrameWindow, which is kFrameWindow + 1
    // inputs; the next is refused.
    for (std::uint32_t f = 0; f <= Room::kFrameWindow; ++f) ASSERT_TRUE(Send(a, Input(0, f))) << f;
    EXPECT_FALSE(Send(a, Input(0, Room::kFrameWindow + 1)));
    EXPECT_EQ(last, Reason::OutOfWindow);
}

TEST_F(RoomTest, HashesOfOneFrameMustAgree) {
    // The first hash for a frame has nothing to be compared with and is accepted; the check
    // happens when the other seat's arrives.
    EXPECT_TRUE(Send(a, Hash(60, 7)));
    EXPECT_TRUE(Send(b, Hash(60, 7)));
    EXPECT_FALSE(a.closed || b.closed);
    EXPECT_TRUE(Send(a, Hash(120, 8)));
    Send(b, Hash(120, 9));
    // A mismatch closes both members and ends the room, unlike a bad input, which costs only its
    // sender.
    EXPECT_TRUE(a.closed && b.closed);
    EXPECT_EQ(a.closedFor, Reason::HashMismatch);
    EXPECT_EQ(b.closedFor, Reason::HashMismatch);
    EXPECT_TRUE(room.Over());
}

TEST_F(RoomTest, ASilentOrLeavingPlayerIsReplacedFromTheFrameAfterItsLastInput) {
    Recorder c;
    // a and b also sit in the fixture's room and record from both. The fixture's room is left
    // alone here, so the SeatReplaced messages counted below come from this one.
    Room three(net::RoomCode{}, 3);
    Reason refusal{};
    three.Join(&a, refusal);
    three.Join(&b, refusal);
    three.Join(&c, refusal);
    three.StartIfFull(0.0);
    Reason reason{};
    for (std::uint32_t f = 0; f < 5; ++f) three.Receive(&a, Input(0, f), 1.0, reason);
    three.Receive(&b, Input(1, 0), 2.5, reason);
    three.Receive(&c, Input(2, 0), 2.5, reason);
    // At 4.5 a has been silent for 3.5 s and is closed, while b and c, at 2.0 s, stay.
    three.Tick(4.5);  // a spoke last at 1.0, the others at 2.5
    EXPECT_TRUE(a.closed);
    EXPECT_EQ(a.closedFor, Reason::Silent);
    ASSERT_EQ(b.Count(MessageType::SeatReplaced), 1);
    EXPECT_EQ(b.got.back().seat, 0);
    // a sent frames 0 to 4, so the replacement starts at 5; c sent only frame 0 and is replaced
    // from 1.
    EXPECT_EQ(b.got.back().frame, 5u);
    three.Leave(&c);
    EXPECT_EQ(b.got.back().type, MessageType::SeatReplaced);
    EXPECT_EQ(b.got.back().seat, 2);
    EXPECT_EQ(b.got.back().frame, 1u);
    EXPECT_FALSE(three.Over());
    // One remaining player keeps the room going; it is over when the last one leaves.
    three.Leave(&b);
    EXPECT_TRUE(three.Over());
}

TEST(RoomSeats, EveryoneWaitingSeesWhoIsInTheRoomUntilTheStart) {
    Room three(net::RoomCode{}, 3);
    Recorder a, b, c;
    Reason refusal{};
    // Searches from the newest message back and gives -1 if no Seats message came, which no set of
    // taken seats can equal.
    const auto lastSeats = [](const Recorder& r) {
        for (auto m = r.got.rbegin(); m != r.got.rend(); ++m)
            if (m->type == MessageType::Seats) return static_cast<int>(m->taken);
        return -1;
    };
    three.Join(&a, refusal);
    // After a Join the announcement is a separate call, whereas Leave before the start sends the
    // new seats itself, as the check after it shows.
    three.AnnounceSeats();
    EXPECT_EQ(lastSeats(a), 0b001);
    three.Join(&b, refusal);
    three.AnnounceSeats();
    EXPECT_EQ(lastSeats(a), 0b011);
    EXPECT_EQ(lastSeats(b), 0b011);
    EXPECT_EQ(b.got.back().players, 3);
    three.Leave(&a);  // before the start a seat is simply free again
    EXPECT_EQ(lastSeats(b), 0b010);
    EXPECT_EQ(b.Count(MessageType::SeatReplaced), 0);
    // The freed seat 0 is given out again while b keeps seat 1, so seats are not renumbered.
    EXPECT_EQ(three.Join(&a, refusal), 0);
    three.AnnounceSeats();
    three.Join(&c, refusal);
    three.AnnounceSeats();
    three.StartIfFull(0.0);
    EXPECT_EQ(lastSeats(c), 0b111);
    EXPECT_EQ(c.got.back().type, MessageType::Start);
    const int before = b.Count(MessageType::Seats);
    three.Leave(&c);  // once playing, a leaver is replaced by the bot, not announced as free
    EXPECT_EQ(b.Count(MessageType::Seats), before);
    EXPECT_EQ(b.got.back().type, MessageType::SeatReplaced);
}

TEST(Lobby, RoomsHaveFreshCodesShareNothingAndGoWhenEmpty) {
    // A fixed seed makes the codes the same on each run.
    std::mt19937_64 random(5);
    net::Lobby lobby([&] { return random(); });
    Reason refusal{};
    EXPECT_EQ(lobby.Create(0, refusal), nullptr);
    EXPECT_EQ(refusal, Reason::BadSeatCount);
    EXPECT_EQ(lobby.Create(5, refusal), nullptr);

    std::set<std::string> codes;
    Recorder members[2][2];
    Room* rooms[2];
    for (int r = 0; r < 2; ++r) {
        rooms[r] = lobby.Create(2, refusal);
        ASSERT_NE(rooms[r], nullptr);
        // The code is passed with its length, as Code() gives a fixed run of symbols rather than a
        // terminated string.
        const std::string code(rooms[r]->Code().data(), rooms[r]->Code().size());
        EXPECT_TRUE(net::IsRoomCode(code)) << code;
        codes.insert(code);
        EXPECT_EQ(lobby.Find(code), nullptr) << "nobody in it yet";
        for (Recorder& m : members[r]) rooms[r]->Join(&m, refusal);
        EXPECT_EQ(lobby.Find(code), rooms[r]);
        rooms[r]->StartIfFull(0.0);
    }
    EXPECT_EQ(codes.size(), 2u);
    EXPECT_EQ(lobby.Find("0000000000000"), nullptr);

    Reason reason{};
    // Both rooms use the same seat numbers, so this input for seat 0 would show up in the second
    // room if they shared anything.
    rooms[0]->Receive(&members[0][0], Input(0, 0), 0.0, reason);
    EXPECT_EQ(members[0][1].Count(MessageType::Input), 1);
    EXPECT_EQ(members[1][0].Count(MessageType::Input), 0);
    EXPECT_EQ(members[1][1].Count(MessageType::Input), 0);

    // Copied while the room still exists: after Tick the lobby has dropped it and rooms[0] must
    // not be used.
    const std::string gone(rooms[0]->Code().data(), rooms[0]->Code().size());
    for (Recorder& m : members[0]) rooms[0]->Leave(&m);
    lobby.Tick(0.5);
    EXPECT_EQ(lobby.RoomCount(), 1u);
    EXPECT_EQ(lobby.Find(gone), nullptr);
}

}  // namespace

namespace {

// Several relays: each hands out only codes it owns, so a code alone says where its room is.
TEST(Lobby, EachOfSeveralRelaysMakesOnlyCodesItOwns) {
    std::mt19937_64 random(9);
    const std::size_t relays = 3;
    for (std::size_t index = 0; index < relays; ++index) {
        // The second argument decides whether a drawn code may be used; Create has to come back
        // with one that it accepts.
        net::Lobby lobby(
            [&] { return random(); },
            [&](const net::RoomCode& code) {
                return net::Lobby::OwnerOf({code.data(), code.size()}, relays) == index;
            });
        for (int i = 0; i < 20; ++i) {
            net::Reason refusal{};
            const net::Room* room = lobby.Create(2, refusal);
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(net::Lobby::OwnerOf({room->Code().data(), room->Code().size()}, relays),
                      index);
        }
    }
    // With a single relay the only index is 0, so it owns any code.
    EXPECT_EQ(net::Lobby::OwnerOf("0123456789ABC", 1), 0u);
}

}  // namespace
