#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "play/InputScript.h"
#include "play/LockstepSession.h"
#include "play/Seats.h"
#include "play/StickFeed.h"
#include "tests/support/FakeRoomLink.h"
#include "tests/support/WorldFixture.h"

namespace {

using play::Device;
using play::LockstepSession;
using Stovenic::Player::SeatInput;
using testsupport::FakeRoomLink;
using Phase = LockstepSession::Phase;

const Device kLocal{Device::Kind::Script, 1};

// One client on seat 1 of a room of two, the test playing the relay and the other device. No
// kitchen: the session's part is which inputs go out and which frames may be played.
class LockstepSessionTest : public testsupport::WorldFixture {
  protected:
    LockstepSessionTest() { seats.Seat(1, kLocal); }

    // Seated and started, with no round trip measured yet (the delay at its least).
    void Begin(int players = 2) {
        link.toClient.push_back(FakeRoomLink::Welcome(true, 0, players));
        Poll();
        session.Attach(world, seats, stick);
        link.toClient.push_back(FakeRoomLink::Start(players));
        Poll();
    }
    void Poll() { session.Poll(now); }
    // What a front end does in a frame, once the session can play it.
    void PlayFrame() {
        ASSERT_TRUE(session.CanPlayFrame()) << "frame " << session.FramesPlayed();
        session.DeliverInputs();
        seats.Frame();
        session.FrameDone();
    }
    void OtherSends(std::uint32_t from, std::uint32_t to, net::SeatInput input = {}) {
        for (std::uint32_t f = from; f < to; ++f)
            link.toClient.push_back(FakeRoomLink::Input(1, f, input));
        Poll();
    }
    // A Pong for the Ping sent at `sentAt`, read `tripMs` later.
    void Trip(double sentAt, int tripMs) {
        net::Message pong;
        pong.type = net::MessageType::Pong;
        pong.time = static_cast<std::uint32_t>(std::llround(sentAt * 1000.0));
        link.toClient.push_back(pong);
        now = sentAt + tripMs / 1000.0;
        Poll();
    }
    std::vector<net::Message> InputsSent() const { return link.Sent(net::MessageType::Input); }

    FakeRoomLink link;
    LockstepSession session{link};
    play::Seats seats{world};
    play::StickFeed stick{world};
    double now = 1.0;
};

TEST_F(LockstepSessionTest, PlaysAFrameOnlyOnceEverySeatsInputForItIsHere) {
    Begin();
    ASSERT_EQ(session.GetPhase(), Phase::Playing);
    EXPECT_EQ(session.LocalSeat(), 1);
    EXPECT_TRUE(session.CreatedRoom());
    // The first frames of the delay go out empty at the start, so frame 0 can be played.
    ASSERT_EQ(InputsSent().size(), 2u);
    EXPECT_FALSE(session.CanPlayFrame());
    OtherSends(0, 1);
    PlayFrame();
    EXPECT_FALSE(session.CanPlayFrame());  // frame 1 waits for the other's input
    OtherSends(1, 3);
    PlayFrame();
    PlayFrame();
    EXPECT_FALSE(session.CanPlayFrame());
    EXPECT_EQ(session.FramesPlayed(), 3u);
    // Each frame played sent one input, D frames ahead, all for consecutive frames of seat 0.
    const auto sent = InputsSent();
    ASSERT_EQ(sent.size(), 5u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].frame, i);
        EXPECT_EQ(sent[i].seat, 0);
    }
}

TEST_F(LockstepSessionTest, TheLocalInputIsPlayedTheDelayLaterAsEveryDevicePlaysIt) {
    Begin();
    OtherSends(0, 4, {0, 127, SeatInput::Dash});
    seats.Stick(kLocal, {0.6f, 0.8f});
    seats.Press(kLocal, SeatInput::PickUp);
    PlayFrame();  // the input of frame 0 goes out for frame 2
    for (int i = 0; i < 3; ++i) PlayFrame();
    const auto sent = InputsSent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[2].input.buttons, SeatInput::PickUp);
    // Towards the centre: the stick stays within length 1.
    EXPECT_EQ(sent[2].input.stickX, 76);
    EXPECT_EQ(sent[2].input.stickY, 101);
    std::ostringstream replay;
    session.WriteReplay(replay);
    play::InputScript script;
    std::string why;
    ASSERT_TRUE(play::InputScript::Parse(replay.str(), script, why)) << why;
    std::vector<std::string> lines;
    for (const auto& c : script.commands) {
        const int frame = static_cast<int>(std::ceil(c.time * 60.0 - 1e-6));
        std::ostringstream line;
        line << "frame " << frame << " P" << c.player << " ";
        if (c.kind == play::InputScript::Command::Kind::Stick)
            line << "stick " << c.stick.x * 127.0f << " " << c.stick.y * 127.0f;
        else
            line << c.target;
        lines.push_back(line.str());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"frame 1 P2 stick 0 127", "frame 1 P2 Dash",
                                               "frame 2 P2 Dash", "frame 3 P1 stick 76 101",
                                               "frame 3 P1 PickUp", "frame 3 P2 Dash",
                                               "frame 4 P2 Dash"}));
}

// The delay follows the round trip: ceil(trip / frame) + 1, between 2 and 8.
TEST_F(LockstepSessionTest, TheDelayFollowsTheRoundTripWithinItsBounds) {
    const struct {
        int tripMs;
        int delay;
    } cases[] = {{0, 2}, {16, 2}, {17, 3}, {50, 4}, {100, 7}, {117, 8}, {120, 8}, {900, 8}};
    for (const auto& c : cases) {
        FakeRoomLink fresh;
        fresh.answerPings = false;
        LockstepSession s(fresh);
        fresh.toClient.push_back(FakeRoomLink::Welcome(false, 1, 2));
        s.Poll(5.0);  // seated: the first Ping goes out
        ASSERT_EQ(fresh.Sent(net::MessageType::Ping).size(), 1u);
        net::Message pong = fresh.Sent(net::MessageType::Ping)[0];
        pong.type = net::MessageType::Pong;
        fresh.toClient.push_back(pong);
        fresh.toClient.push_back(FakeRoomLink::Start(2));
        s.Poll(5.0 + c.tripMs / 1000.0);
        EXPECT_EQ(s.Delay(), c.delay) << c.tripMs << " ms";
        const auto sent = fresh.Sent(net::MessageType::Input);
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.delay)) << c.tripMs << " ms";
        for (const auto& m : sent) EXPECT_EQ(m.seat, 1);
    }
}

TEST_F(LockstepSessionTest, AGrowingDelaySendsTheFramesBetweenAndAShrinkingOneSkipsNone) {
    link.answerPings = false;
    Begin();
    OtherSends(0, 40);
    for (int i = 0; i < 10; ++i) PlayFrame();
    ASSERT_EQ(InputsSent().back().frame, 11u);
    // A round trip of 50 ms: 4 frames. Frame 10's input goes to frame 14; 12 and 13 too.
    Trip(now, 50);
    seats.Stick(kLocal, {1.0f, 0.0f});
    seats.Press(kLocal, SeatInput::PickUp);
    PlayFrame();
    EXPECT_EQ(session.Delay(), 4);
    auto sent = InputsSent();
    ASSERT_EQ(sent.size(), 15u);
    for (std::uint32_t f = 12; f <= 14; ++f) {
        EXPECT_EQ(sent[f].frame, f);
        EXPECT_EQ(sent[f].input.stickX, 127);
        EXPECT_EQ(sent[f].input.buttons, f == 12 ? SeatInput::PickUp : 0) << "frame " << f;
    }
    // Four quick trips later it is 2 again: nothing more goes out until frame 15 is due, and a
    // press meanwhile goes with it.
    for (int i = 0; i < 4; ++i) Trip(now + 1.0, 1);
    seats.Press(kLocal, SeatInput::Dash);
    PlayFrame();  // frame 11: 13 is sent already
    EXPECT_EQ(session.Delay(), 2);
    PlayFrame();  // frame 12: 14 is sent already
    EXPECT_EQ(InputsSent().size(), 15u);
    PlayFrame();  // frame 13: 15 goes out, with the press of frame 11
    sent = InputsSent();
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[15].frame, 15u);
    EXPECT_EQ(sent[15].input.buttons, SeatInput::Dash);
    // The delay never leaves its bounds, however long the trip.
    Trip(now + 1.0, 5000);
    PlayFrame();
    EXPECT_EQ(session.Delay(), LockstepSession::kMaxDelay);
}

TEST_F(LockstepSessionTest, AReplacedSeatNeedsNoInputFromItsFrameOn) {
    Begin();
    OtherSends(0, 5);
    link.toClient.push_back(FakeRoomLink::Replaced(1, 5));
    Poll();
    EXPECT_TRUE(session.IsReplaced(2));
    EXPECT_EQ(session.ReplacedFrom(2), 5u);
    EXPECT_FALSE(session.IsReplaced(1));
    for (int i = 0; i < 30; ++i) PlayFrame();
    EXPECT_EQ(session.FramesPlayed(), 30u);
}

TEST_F(LockstepSessionTest, TheStateHashGoesOutEverySixtyFrames) {
    Begin();
    OtherSends(0, 130);
    for (int i = 0; i < 125; ++i) PlayFrame();
    const auto hashes = link.Sent(net::MessageType::Hash);
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_EQ(hashes[0].frame, 60u);
    EXPECT_EQ(hashes[1].frame, 120u);
    EXPECT_EQ(hashes[1].hash, session.LastHash());
}

TEST_F(LockstepSessionTest, TheRelaysEndOrAClosedLinkEndsTheSessionWithItsReason) {
    const struct {
        net::Message message;
        bool closeLink;
        std::string text;
    } cases[] = {
        {FakeRoomLink::Ending(net::MessageType::Refused, net::Reason::UnknownRoom), true,
         "There is no room with that code."},
        {FakeRoomLink::Ending(net::MessageType::End, net::Reason::HashMismatch), true,
         "The games went apart (their states differ); the room is closed."},
        {FakeRoomLink::Ending(net::MessageType::Ping, net::Reason::None), true,
         "The connection to the server closed: connection refused"},
    };
    for (const auto& c : cases) {
        FakeRoomLink fresh;
        LockstepSession s(fresh);
        if (c.message.type != net::MessageType::Ping) fresh.toClient.push_back(c.message);
        if (c.closeLink) {
            fresh.state = play::RoomLink::State::Closed;
            fresh.closeText = "connection refused";
        }
        s.Poll(1.0);
        EXPECT_EQ(s.GetPhase(), Phase::Ended);
        EXPECT_EQ(s.EndText(), c.text);
        EXPECT_EQ(s.GamesApart(), c.message.reason == net::Reason::HashMismatch);
    }
}

TEST_F(LockstepSessionTest, AnInputOutOfTurnEndsTheSession) {
    Begin();
    OtherSends(0, 2);
    link.toClient.push_back(FakeRoomLink::Input(1, 5));  // frames 2 to 4 are missing
    Poll();
    EXPECT_EQ(session.GetPhase(), Phase::Ended);
    EXPECT_FALSE(session.CanPlayFrame());
}

}  // namespace
