// The simulator's input script: the bytes are a script file, read as --script reads it (from
// disk) and parsed.
//
// What must hold besides no crash, leak or undefined behaviour: the file reads back whole, byte
// for byte; a script that parses has its commands in rising time order with finite,
// non-negative times, line numbers that rise, a stick no longer than 1 and the names its command
// needs; a script that does not parse says which line and why, with no control character shown
// raw.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "play/InputScript.h"
#include "play/ScriptFile.h"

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

// A file of the bytes, read back through the script reader.
std::string ThroughTheFile(std::string_view bytes) {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("stovenic-fuzz-script-" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string text, error;
    if (!play::ReadScriptFile(path, text, error))
        Fail("a script file that was written does not read");
    if (text != bytes) Fail("the script file does not read back whole");
    return text;
}

bool ShowsControlCharacters(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        ThroughTheFile(std::string_view(reinterpret_cast<const char*>(data), size));
    play::InputScript script;
    std::string error;
    if (!play::InputScript::Parse(text, script, error)) {
        if (error.rfind("line ", 0) != 0) Fail("an error that does not name its line");
        if (ShowsControlCharacters(error)) Fail("an error shows a control character raw");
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
