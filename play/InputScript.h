#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace play {

// Scripted input for a headless run: one input a line, "<seconds> <command> [arguments]", with
// times in real seconds from launch, never going back. "#" starts a comment; blank lines are
// skipped. In a shared game a line may start with the player it is for, "P1" to "P4"; a line
// without one is the first player's. Commands:
//   action NAME          the named action of the current input map is performed
//   stick X Y            the on-screen stick is dragged to (X, Y), clamped to length 1, and kept
//                        there every frame until the next stick or release
//   release              the stick is let go
//   call OBJECT.OPERATION  a public operation without arguments on the named object
//   click BUTTON         the UI button on the named object is pressed
struct InputScript {
    struct Command {
        enum class Kind { Action, Stick, Release, Call, Click };
        int line = 0;
        int player = 1;  // 1 to 4
        double time = 0.0;
        Kind kind = Kind::Action;
        std::string target;     // action name, object name or button name
        std::string operation;  // call: the operation's name
        engine::Vec2 stick;     // stick: the clamped deflection
    };

    std::vector<Command> commands;  // in time order

    // False with `error` naming the line and why ("line 3: unknown command \"jump\"").
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
};

}  // namespace play
