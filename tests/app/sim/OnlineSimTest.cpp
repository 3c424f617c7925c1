#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "engine/core/Digest.h"
#include "game/player/SeatInput.h"
#include "play/GameScenes.h"
#include "tests/support/FakeRoomLink.h"
#include "tests/support/TempPath.h"

namespace {

using sim::Simulator;
using testsupport::FakeRoomLink;

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

// One event line of the output: its frame and its words after "EVENT".
struct Event {
    long frame = 0;
    std::string name;
    std::string args;
};

// "<frame> <seconds> EVENT <Name> <arguments>" lines; the others are skipped.
std::vector<Event> Events(const std::string& out) {
    std::vector<Event> events;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        Event e;
        std::string seconds, kind;
        if (!(words >> e.frame >> seconds >> kind >> e.name) || kind != "EVENT") continue;
        std::getline(words >> std::ws, e.args);
        events.push_back(e);
    }
    return events;
}

// The simulator as the device of seat 1 in a room of two on the shipped kitchen, the bot on its
// chef; the test is the relay and the device of seat 2, whose inputs `other` gives for each
// frame the simulator sends one for.
class OnlineSimTest : public ::testing::Test {
  protected:
    OnlineSimTest() {
        options.seconds = 60.0;
        options.bot = true;
        options.botChefs = 1;
        options.summary = true;
        options.speed = 0.0;  // no pacing: the relay here answers at once
        options.connect = "ws://127.0.0.1:1/new";
        RoomOf(2);
        link.onSend = [this](const net::Message& m) {
            if (m.type == net::MessageType::Input) OthersAnswer(m.frame);
            // The relay's pong, as late as a round trip of `roundTrip` seconds makes it.
            if (m.type == net::MessageType::Ping && !link.answerPings) {
                net::Message pong = m;
                pong.type = net::MessageType::Pong;
                pong.time = m.time - static_cast<std::uint32_t>(roundTrip * 1000.0);
                link.toClient.push_back(pong);
            }
            if (m.type == net::MessageType::Hash && m.frame == apartAt) {
                apartHash = m.hash;
                link.toClient.push_back(
                    FakeRoomLink::Ending(net::MessageType::End, net::Reason::HashMismatch));
            }
        };
    }

    void RoomOf(int size) {
        players = size;
        link.toClient.clear();
        link.toClient.push_back(FakeRoomLink::Welcome(true, 0, size));
        link.toClient.push_back(FakeRoomLink::Start(size));
    }

    // Every other seat's input for the frame; the seat `leaver` (relay seat) leaves at leaveAt.
    void OthersAnswer(std::uint32_t frame) {
        for (int seat = 1; seat < players; ++seat) {
            if (seat != leaver || frame < leaveAt) {
                link.toClient.push_back(FakeRoomLink::Input(seat, frame, other(frame)));
            } else if (frame == leaveAt) {
                link.toClient.push_back(FakeRoomLink::Replaced(seat, leaveAt));
            }
        }
    }

    RunResult Run() {
        // A clock of its own, so that every run measures the same round trips.
        sim::OnlineLink online{link, [](double) {}, [t = 0.0]() mutable { return t += 1e-4; }};
        std::ostringstream out, err;
        RunResult r;
        r.code =
            Simulator::Run(options, play::GameScenes(STOVENIC_CONTENT_DIR), "", out, err, &online);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    sim::SimOptions options;
    FakeRoomLink link;
    std::function<net::SeatInput(std::uint32_t)> other = [](std::uint32_t) {
        return net::SeatInput{};
    };
    int players = 2;
    int leaver = 1;  // the relay's seat of the player who leaves (seat 2 of the game)
    std::uint32_t leaveAt = ~0u;
    double roundTrip = 0.0;  // with answerPings off
    std::uint32_t apartAt = ~0u;
    std::uint64_t apartHash = 0;
};

TEST_F(OnlineSimTest, TheBotPlaysALeaversChefFromTheAnnouncedFrameOn) {
    options.trace = true;
    leaveAt = 900;  // 15 s in: the level is under way
    const RunResult r = Run();
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    int secondChefPresses = 0;
    bool told = false;
    for (const Event& e : Events(r.out)) {
        if (e.name == "SeatReplaced") {
            EXPECT_EQ(e.args, "P2 900");
            told = true;
        }
        if (e.name != "Action" || !e.args.starts_with("P2 ")) continue;
        // Lockstep frame 900 is the simulator's frame 901.
        EXPECT_GT(e.frame, 900) << "a press of the second chef before it was replaced";
        ++secondChefPresses;
    }
    EXPECT_TRUE(told);
    EXPECT_GT(secondChefPresses, 10);
    EXPECT_NE(r.out.find("\"state_hash\""), std::string::npos);
    EXPECT_TRUE(link.leftRoom);
}

// In a room of four (Two Soups, four chefs) the third player leaves: the bot plays chef 3 from
// then on, beside this device's bot on chef 1, and walks it from crate to board.
TEST_F(OnlineSimTest, TheBotPlaysTheThirdChefOfARoomOfFourOnceItsPlayerLeaves) {
    options.trace = true;
    options.logLevel = sim::SimOptions::Level::Info;
    RoomOf(4);
    leaver = 2;
    leaveAt = 900;
    const RunResult r = Run();
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    bool told = false;
    int pickUps = 0, interacts = 0;
    for (const Event& e : Events(r.out)) {
        if (e.name == "SeatReplaced") {
            EXPECT_EQ(e.args, "P3 900");
            told = true;
        }
        if (e.name != "Action" || !e.args.starts_with("P3 ")) continue;
        EXPECT_GT(e.frame, 900) << "a press of the third chef before it was replaced";
        pickUps += e.args == "P3 PickUp";
        interacts += e.args == "P3 Interact";
    }
    EXPECT_TRUE(told);
    EXPECT_GE(pickUps, 3);
    EXPECT_GE(interacts, 1);
    EXPECT_NE(r.out.find("[Bot] Chef3 prepares"), std::string::npos);
}

// The delay at its longest (a round trip of 140 ms: 8 frames): the bot gives each press the
// delay to arrive before it presses again, and steers from where its chef will be once the
// stick's value arrives, so it still serves (a bot that steers from where its chef is overshoots
// its working places and serves far less).
TEST_F(OnlineSimTest, AtTheLongestInputDelayTheBotPressesOnceAndServes) {
    options.trace = true;
    link.answerPings = false;
    roundTrip = 0.14;
    options.seconds = 120.0;
    const RunResult r = Run();
    ASSERT_EQ(r.code, Simulator::kOk) << r.err;
    long last = -1000;
    for (const Event& e : Events(r.out)) {
        if (e.name != "Action" || !e.args.starts_with("P1 ") || e.args == "P1 Start@Menu") continue;
        EXPECT_GE(e.frame - last, 8 + 1) << e.args << " at frame " << e.frame
                                         << ", closer than the input delay to the press before";
        last = e.frame;
    }
    const std::size_t at = r.out.find("\"delivered\":");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stoi(r.out.substr(at + 12)), 2) << r.out.substr(at);
}

TEST_F(OnlineSimTest, GamesApartWriteAReplayThatPlaysToTheSameHash) {
    const auto replayPath = testsupport::TempPath("stovenic-online-replay.script");
    options.replayPath = replayPath.string();
    apartAt = 1200;
    // The other chef walks about and presses now and then.
    other = [](std::uint32_t frame) {
        net::SeatInput input;
        if (frame > 400 && frame < 700) input.stickX = static_cast<std::int8_t>(90 - frame % 7);
        if (frame > 500 && frame < 800) input.stickY = -100;
        if (frame % 97 == 0) input.buttons = Stovenic::Player::SeatInput::PickUp;
        return input;
    };
    const RunResult r = Run();
    ASSERT_EQ(r.code, Simulator::kGamesApart) << r.err;
    EXPECT_NE(r.err.find("The games went apart"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(replayPath.string()), std::string::npos) << r.err;

    std::ifstream file(replayPath);
    ASSERT_TRUE(file.is_open());
    std::stringstream replay;
    replay << file.rdbuf();
    file.close();
    std::filesystem::remove(replayPath);
    EXPECT_NE(replay.str().find("P2 "), std::string::npos);

    sim::SimOptions again;
    again.players = 2;
    again.hash = true;
    again.seconds = 20.0;
    std::ostringstream out, err;
    ASSERT_EQ(Simulator::Run(again, play::GameScenes(STOVENIC_CONTENT_DIR), replay.str(), out, err),
              Simulator::kOk)
        << err.str();
    std::string hashAtApart;
    for (const Event& e : Events(out.str()))
        if (e.name == "StateHash" && e.frame == 1200) hashAtApart = e.args;
    EXPECT_EQ(hashAtApart, engine::Digest::Hex(apartHash));
}

TEST_F(OnlineSimTest, AnUnknownRoomIsOneClearLineAndExitOne) {
    link.toClient.clear();
    link.toClient.push_back(
        FakeRoomLink::Ending(net::MessageType::Refused, net::Reason::UnknownRoom));
    link.state = play::RoomLink::State::Closed;
    const RunResult r = Run();
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "stovenic-sim: There is no room with that code.\n");
}

}  // namespace
