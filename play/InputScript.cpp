/*
 * Turns the text of an input script into timed commands, stopping at the first line it cannot
 * accept. Each line loses its comment and carriage return, is split into words, and is read from
 * the left: an optional player, the time, then the command with its arguments. The words are views
 * into the caller's text, while the strings a command keeps are copies, so the result does not
 * depend on that text afterwards. Commands read before a failing line stay in the output, so the
 * list is complete only when the result is true.
 */
#include "play/InputScript.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/log/TextFormat.h"

namespace play {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Runs of spaces and tabs count as one separator, so no empty word is ever returned and a blank
// line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(std::string_view text, double& out) {
    return engine::NumberText::ParseFinite(text, out);
}

std::string Quoted(std::string_view s) {
    std::string quoted;  // appended, not `"\"" + string`: GCC 12 warns falsely on that form
    quoted.reserve(s.size() + 2);
    return quoted.append(1, '"').append(s).append(1, '"');
}

// "P1" to "P4" names a player; anything else starting with "P" and a digit is a wrong one.
bool PlayerWord(std::string_view word, int& player, bool& wrong) {
    wrong = false;
    // A word such as "Pause" is not taken for a player; it goes on to be read as the time and is
    // reported there.
    if (word.size() < 2 || word[0] != 'P' || word[1] < '0' || word[1] > '9') return false;
    // "P3" passes; "P0", "P5" and "P12" are wrong. `player` is set even then, so the caller must
    // check `wrong` first.
    wrong = word.size() != 2 || word[1] < '1' || word[1] > '4';
    player = word[1] - '0';
    return true;
}

// Reads the command words after the time into `cmd`; false with `why` set.
bool ParseCommand(const std::vector<std::string_view>& w, InputScript::Command& cmd,
                  std::string& why) {
    using Kind = InputScript::Command::Kind;
    const std::string_view name = w[1];
    // The caller makes sure of at least two words, the time and the name; with fewer this unsigned
    // subtraction would wrap around.
    const std::size_t args = w.size() - 2;
    auto wantArgs = [&](std::size_t n, const char* form) {
        if (args == n) return true;
        why = std::string(name) + " wants " + form;
        return false;
    };
    if (name == "action") {
        if (!wantArgs(1, "an action name, e.g. \"action Start@Menu\"")) return false;
        cmd.kind = Kind::Action;
        cmd.target = w[2];
    } else if (name == "stick") {
        if (!wantArgs(2, "two numbers, e.g. \"stick 0 1\"")) return false;
        double x = 0, y = 0;
        if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y))
            return why = "stick wants two numbers, not " + Quoted(w[2]) + " " + Quoted(w[3]), false;
        const double length = std::hypot(x, y);  // squares of huge numbers would overflow
        // Only longer sticks are scaled, keeping their direction: "stick 3 4" has length 5 and
        // becomes (0.6, 0.8), while "stick 0 0.5" stays as written.
        if (length > 1.0) {
            x /= length;
            y /= length;
        }
        cmd.kind = Kind::Stick;
        cmd.stick = {static_cast<float>(x), static_cast<float>(y)};
    } else if (name == "release") {
        if (!wantArgs(0, "no arguments")) return false;
        cmd.kind = Kind::Release;
    } else if (name == "call") {
        if (!wantArgs(1, "OBJECT.OPERATION, e.g. \"call GameManager.Pause\"")) return false;
        const std::string_view target = w[2];
        // The last dot splits the word, so an object name may hold dots itself: "A.B.Pause" is
        // operation "Pause" on object "A.B".
        const std::size_t dot = target.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
            return why = "call wants OBJECT.OPERATION, not " + Quoted(target), false;
        cmd.kind = Kind::Call;
        cmd.target = target.substr(0, dot);
        cmd.operation = target.substr(dot + 1);
    } else if (name == "click") {
        if (!wantArgs(1, "a button's object name")) return false;
        cmd.kind = Kind::Click;
        cmd.target = w[2];
    } else {
        why =
            "unknown command " + Quoted(name) + " (expected action, stick, release, call or click)";
        return false;
    }
    return true;
}

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    out.commands.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    double lastTime = 0.0;
    std::size_t pos = 0;
    // With `<=`, empty text and text ending in a newline still give one last empty line, which
    // leaves through the break below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The comment is cut before the carriage return is looked for, as a comment takes the
        // line's "\r" with it. There is no quoting: a "#" inside a name also starts a comment.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            // The words come from the file: control characters in them are shown escaped.
            error =
                "line " + std::to_string(lineNumber) + ": " + engine::TextFormat::Printable(why);
            return false;
        };
        Command cmd;
        cmd.line = lineNumber;
        bool wrongPlayer = false;
        if (PlayerWord(w[0], cmd.player, wrongPlayer)) {
            if (wrongPlayer) return fail("players are P1 to P4, not " + Quoted(w[0]));
            // With the player gone, the time is word 0 and the command word 1, where ParseCommand
            // expects it.
            w.erase(w.begin());
            if (w.empty()) return fail("a time must follow the player");
        }
        if (!ParseNumber(w[0], cmd.time) || cmd.time < 0.0)
            return fail("expected a time in seconds first, not " + Quoted(w[0]));
        // Equal times are allowed, and such commands keep the order of their lines.
        if (cmd.time < lastTime)
            return fail("time " + std::string(w[0]) +
                        " is earlier than the line before; times must not go back");
        if (w.size() < 2) return fail("a command must follow the time");
        std::string why;
        if (!ParseCommand(w, cmd, why)) return fail(why);
        lastTime = cmd.time;
        out.commands.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace play
