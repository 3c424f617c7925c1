/*
 * Feeds short scripts to InputScript::Parse and checks the commands or the error text that come
 * back. Parse returns true when it accepts the whole text and fills the command list in script
 * order, and false with a message that starts with the line number when it refuses a line. Each
 * case starts with a fresh script and error string, so nothing carries over between cases. The
 * tests cover the command words, clamping of the stick, the player prefix and a byte-order mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/InputScript.h"

namespace {

using play::InputScript;
using Kind = InputScript::Command::Kind;

TEST(InputScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    // The text mixes line endings on purpose: the stick line ends in a carriage return and
    // newline, and the last line has no newline at all.
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("# warm-up\n"
                           "1.5 action Start@Menu\n"
                           "\n"
                           "2   stick 3 4   # diagonal, too long\r\n"
                           "2 release\n"
                           "3.25 call InputController.HandleSwitchAvater\n"
                           "4 click Menu.Buttons.Resume\n"
                           "5 stick -0.5 0",
                           s, error))
        << error;
    // Eight lines of text give six commands, because the comment line and the blank line add none.
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].kind, Kind::Action);
    EXPECT_EQ(s.commands[0].target, "Start@Menu");
    EXPECT_DOUBLE_EQ(s.commands[0].time, 1.5);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].kind, Kind::Stick);
    // The stick (3, 4) has length 5, so each part is divided by 5.
    EXPECT_FLOAT_EQ(s.commands[1].stick.x, 0.6f);  // clamped to length 1
    EXPECT_FLOAT_EQ(s.commands[1].stick.y, 0.8f);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].kind, Kind::Release);
    EXPECT_EQ(s.commands[3].kind, Kind::Call);
    // A call is split at its dot into the object and the operation.
    EXPECT_EQ(s.commands[3].target, "InputController");
    EXPECT_EQ(s.commands[3].operation, "HandleSwitchAvater");
    EXPECT_EQ(s.commands[4].kind, Kind::Click);
    EXPECT_EQ(s.commands[4].target, "Menu.Buttons.Resume");  // a button's name is taken whole
    EXPECT_FLOAT_EQ(s.commands[5].stick.x, -0.5f);           // short deflections stay as they are
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank and comment lines count towards the reported number. Control bytes in a quoted word
    // appear as escapes in the message. The last case has two byte-order marks: only one is passed
    // over, so the other spoils the time.
    const Case cases[] = {
        {"1 jump", "line 1: unknown command \"jump\""},
        {"1 action Dash\n\n0.5 action Dash", "line 3: time 0.5 is earlier"},
        {"soon action Dash", "line 1: expected a time"},
        {"-1 action Dash", "line 1: expected a time"},
        {"2", "line 1: a command must follow"},
        {"1 action", "line 1: action wants an action name"},
        {"1 action Dash now", "line 1: action wants"},
        {"1 stick 1", "line 1: stick wants two numbers"},
        {"1 stick left up", "line 1: stick wants two numbers"},
        {"1 stick nan 0", "line 1: stick wants two numbers"},
        {"1 release now", "line 1: release wants no arguments"},
        {"# fine\n1 call Chef1", "line 2: call wants OBJECT.OPERATION"},
        {"1 call .Pause", "line 1: call wants OBJECT.OPERATION"},
        {"1 call GameManager.", "line 1: call wants OBJECT.OPERATION"},
        {"1 click", "line 1: click wants"},
        {"P5 1 action Dash", "line 1: players are P1 to P4, not \"P5\""},
        {"P12 1 action Dash", "line 1: players are P1 to P4"},
        {"P2", "line 1: a time must follow the player"},
        {"1 \x1b[2Jjump", "line 1: unknown command \"\\x1b[2Jjump\""},
        {"1 stick \x07 \x7f", "line 1: stick wants two numbers, not \"\\x07\" \"\\x7f\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1 action Dash",
         "line 1: expected a time"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, s, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so each expected text
        // is a prefix and the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// Editors on some systems start a UTF-8 file with a byte-order mark; it is not the first word.
TEST(InputScript, AByteOrderMarkAtTheStartIsPassedOver) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the 1 would become part of it.
    for (const char* text : {"\xEF\xBB\xBF"
                             "1 action Dash\n2 release",
                             "\xEF\xBB\xBF# start\r\n1 action Dash\r\n2 release"}) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, s, error)) << error;
        ASSERT_EQ(s.commands.size(), 2u);
        EXPECT_EQ(s.commands[0].target, "Dash");
    }
}

TEST(InputScript, AStickPastTheRimIsClampedToItWithoutLosingItsDirection) {
    struct Case {
        const char* line;
        float x, y;
    };
    // 1e200 squared is 1e400, beyond a double's range, and 1e200 itself is beyond a float's, so
    // the vector must be scaled down before either step. Two equal parts then give 1 / sqrt(2),
    // about 0.7071, each.
    const Case cases[] = {
        {"1 stick 0 -2", 0.0f, -1.0f},
        {"1 stick 1e200 1e200", 0.70710678f, 0.70710678f},  // the squares would overflow
        {"1 stick -1e300 0", -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(c.line, s, error)) << c.line << ": " << error;
        ASSERT_EQ(s.commands.size(), 1u) << c.line;
        EXPECT_FLOAT_EQ(s.commands[0].stick.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(s.commands[0].stick.y, c.y) << c.line;
    }
}

TEST(InputScript, CommandsAtTheSameTimeKeepTheirOrder) {
    InputScript s;
    std::string error;
    // Only a time earlier than the one before is refused; an equal time is accepted.
    ASSERT_TRUE(InputScript::Parse("1 stick 0 1\n1 action Dash\n", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, Kind::Stick);
    EXPECT_EQ(s.commands[1].kind, Kind::Action);
}

TEST(InputScript, ALineMayNameItsPlayerAndOneWithoutIsTheFirsts) {
    play::InputScript script;
    std::string error;
    ASSERT_TRUE(
        play::InputScript::Parse("1 action Dash\nP3 1 stick 0 1\nP1 2 release\n"
                                 "P4 2.5 action PickUp\n",
                                 script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 4u);
    // The first line names no player and counts as player 1, the same as the explicit P1 on the
    // third line.
    const int players[] = {1, 3, 1, 4};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(script.commands[i].player, players[i]) << i;
    EXPECT_EQ(script.commands[1].kind, play::InputScript::Command::Kind::Stick);
    EXPECT_EQ(script.commands[3].target, "PickUp");
}

}  // namespace
