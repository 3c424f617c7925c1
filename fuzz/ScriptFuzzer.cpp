// The simulator's input script: the bytes are a script as --script reads it.
//
// What must hold besides no crash, leak or undefined behaviour: a script that parses has its
// commands in rising time order with finite, non-negative times, line numbers that rise, a stick
// no longer than 1 and the names its command needs; a script that does not parse says which line
// and why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "play/InputScript.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "script fuzz: %s\n", what);
    std::abort();
}

void CheckCommand(const play::InputScript::Command& cmd) {
    using Kind = play::InputScript::Command::Kind;
    if (!std::isfinite(cmd.time) || cmd.time < 0.0) Fail("a time that is not a finite number >= 0");
    switch (cmd.kind) {
        case Kind::Stick: {
            const float x = cmd.stick.x, y = cmd.stick.y;
            if (!std::isfinite(x) || !std::isfinite(y)) Fail("a stick that is not finite");
            if (std::sqrt(x * x + y * y) > 1.0f + 1e-5f) Fail("a stick longer than 1");
            break;
        }
        case Kind::Call:
            if (cmd.target.empty() || cmd.operation.empty()) Fail("a call without its parts");
            break;
        case Kind::Action:
        case Kind::Click:
            if (cmd.target.empty()) Fail("a command without its name");
            break;
        case Kind::Release:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    play::InputScript script;
    std::string error;
    if (!play::InputScript::Parse(text, script, error)) {
        if (error.rfind("line ", 0) != 0) Fail("an error that does not name its line");
        return 0;
    }
    double lastTime = 0.0;
    int lastLine = 0;
    for (const auto& cmd : script.commands) {
        CheckCommand(cmd);
        if (cmd.time < lastTime) Fail("times go back");
        if (cmd.line <= lastLine) Fail("line numbers do not rise");
        lastTime = cmd.time;
        lastLine = cmd.line;
    }
    return 0;
}
