/*
 * Checks how a list of arguments becomes a SimOptions, without running a simulation. Parse either
 * fills the options and returns true, or returns false with a message that names the problem.
 * RoomPath is tested apart from it: it turns the path of a room address and a player count into
 * the path asked of the relay. Each parse starts from a fresh SimOptions, so no value carries over
 * from another case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimOptions.h"

namespace {

using sim::SimOptions;

// An empty argument list is valid and leaves the defaults: four minutes are 240 seconds, and the
// empty scene name leaves the choice of scene to the simulator.
TEST(SimOptions, DefaultsAreTheKitchenForFourMinutesAtSixtyFrames) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse({}, o, error));
    EXPECT_EQ(o.scene, "");
    EXPECT_DOUBLE_EQ(o.seconds, 240.0);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.scriptPath, "");
    EXPECT_FALSE(o.bot || o.trace || o.summary);
    EXPECT_EQ(o.botChefs, 0u);  // the bot plays every chef
    EXPECT_EQ(o.logLevel, SimOptions::Level::Warning);
}

TEST(SimOptions, ReadsEveryOption) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse(
        {"--scene", "Kitchen", "--seconds", "10.5", "--fps", "30", "--seed", "42", "--script", "-",
         "--bot", "--bot-chef", "2", "--trace", "--log-level", "info", "--summary", "--hash"},
        o, error))
        << error;
    EXPECT_EQ(o.scene, "Kitchen");
    EXPECT_DOUBLE_EQ(o.seconds, 10.5);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_TRUE(o.bot && o.trace && o.summary && o.hash);
    // A bit mask in which chef n is bit n - 1, so chef 2 gives 0b10. No named chef gives 0, which
    // leaves 0 free to mean every chef.
    EXPECT_EQ(o.botChefs, 0b10u);
    EXPECT_EQ(o.logLevel, SimOptions::Level::Info);
}

// In a shared game the bot plays any chef, and as many as are named.
TEST(SimOptions, TheBotPlaysTheChefsNamedOfAGameOfFour) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse({"--players", "4", "--bot", "--bot-chef", "3", "--bot-chef", "4"},
                                  o, error))
        << error;
    // Repeated options add up instead of replacing each other: chef 3 is 0b0100 and chef 4 is
    // 0b1000, together 0b1100.
    EXPECT_EQ(o.botChefs, 0b1100u);
}

TEST(SimOptions, RefusesBadArgumentsSayingWhich) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A number must fill its whole argument, so "60x" fails, and "01" fails although its value is
    // in range. In the case with two --players the last one counts, and chef 2 is checked against
    // it only after all arguments are read: 2 is more than 1.
    const Case cases[] = {
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "60x"}, "60x"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seed", "-3"}, "--seed"},
        {{"--log-level", "debug"}, "debug"},
        {{"--scene", ""}, "--scene"},
        {{"--bot", "--bot-chef", "5"}, "--bot-chef wants 1 to 4, not \"5\""},
        {{"--bot", "--bot-chef", "01"}, "--bot-chef wants 1 to 4"},
        {{"--bot", "--bot-chef", "3"}, "chefs of a shared game: add --players 3 or 4"},
        {{"--players", "3", "--bot", "--bot-chef", "4"}, "at most --players"},
        {{"--connect", "ws://h:1/new", "--bot-chef", "1", "--bot-chef", "2"}, "one --bot-chef"},
        {{"--bot-chef", "1"}, "add --bot"},
        {{"--players", "5"}, "--players wants a whole number from 1 to 4"},
        {{"--players", "2", "--bot", "--bot-chef", "2", "--players", "1"}, "at most --players"},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--speed", "2"}, "add --connect"},
        {{"--replay", "out.script"}, "add --connect"},
        {{"--connect", "ws://h:1/new", "--speed", "5"}, "--speed wants a number from 0.25 to 3"},
        {{"--connect", "ws://h:1/new", "--bot", "--record", "f"}, "(--replay)"},
    };
    for (const Case& c : cases) {
        SimOptions o;
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// No --bot is given here: with --connect, --bot-chef is enough to turn the bot on, while a local
// game refuses it without --bot.
TEST(SimOptions, ACrossDevicesGameHasTheBotOnItsChefAndARoomPath) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse({"--connect", "ws://127.0.0.1:9/new", "--bot-chef", "2",
                                   "--speed", "2.5", "--replay", "r.script"},
                                  o, error))
        << error;
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.botChefs, 0b10u);
    EXPECT_EQ(o.speed, 2.5);
    EXPECT_EQ(o.replayPath, "r.script");

    // A count of 0 means none was given, and a new room then gets 2 players. The path of an
    // existing room loses its "/room" prefix and takes no count, so asking for 2 there is refused.
    const struct {
        const char* path;
        int players;
        const char* relayPath;  // nullptr: refused
    } cases[] = {
        {"/new", 3, "/new?players=3"},
        {"/new", 0, "/new?players=2"},
        {"/0123456789ABC", 0, "/0123456789ABC"},
        {"/room/0123456789ABC", 0, "/0123456789ABC"},
        {"/0123456789ABC", 2, nullptr},
        {"/", 0, nullptr},
        {"/a/b", 0, nullptr},
    };
    for (const auto& c : cases) {
        std::string relayPath;
        const bool ok = SimOptions::RoomPath(c.path, c.players, relayPath, error);
        EXPECT_EQ(ok, c.relayPath != nullptr) << c.path;
        // Tests the pointer too, so that a path accepted by mistake fails the check above without
        // comparing against a null string.
        if (ok && c.relayPath) {
            EXPECT_EQ(relayPath, c.relayPath) << c.path;
        }
    }
}

}  // namespace
