#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sim {

namespace {

bool ParseDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* SimOptions::Usage() {
    return "usage: stovenic-sim [--scene NAME] [--seconds S] [--fps N] [--seed N] [--script "
           "FILE|-]\n"
           "                    [--bot] [--trace] [--log-level info|warning|error] [--summary]\n"
           "                    [--bot-chef 1|2]  with --bot: play that chef only (default both)\n"
           "                    [--record FILE]   with --bot: write the bot's input as a script\n";
}

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    out = SimOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--bot") {
            out.bot = true;
        } else if (arg == "--trace") {
            out.trace = true;
        } else if (arg == "--summary") {
            out.summary = true;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
            if (out.scene.empty()) return error = "--scene needs a scene name", false;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!ParseDouble(v, out.seconds) || out.seconds < 0.0 || out.seconds > 1.0e6)
                return error = "--seconds wants a number of seconds from 0 to 1000000, not \"" + v +
                               "\"",
                       false;
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            if (!ParseWhole(v, out.fps) || out.fps < 1 || out.fps > 1000)
                return error = "--fps wants a whole number from 1 to 1000, not \"" + v + "\"",
                       false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseWhole(v, out.seed))
                return error = "--seed wants a whole number, not \"" + v + "\"", false;
        } else if (arg == "--bot-chef") {
            if (!value(v)) return false;
            if (v != "1" && v != "2")
                return error = "--bot-chef wants 1 or 2, not \"" + v + "\"", false;
            out.botChef = v[0] - '0';
        } else if (arg == "--script") {
            if (!value(out.scriptPath)) return false;
            if (out.scriptPath.empty()) return error = "--script needs a file name or -", false;
        } else if (arg == "--record") {
            if (!value(out.recordPath)) return false;
            if (out.recordPath.empty()) return error = "--record needs a file name", false;
        } else if (arg == "--log-level") {
            if (!value(v)) return false;
            if (v == "info")
                out.logLevel = Level::Info;
            else if (v == "warning")
                out.logLevel = Level::Warning;
            else if (v == "error")
                out.logLevel = Level::Error;
            else
                return error = "--log-level wants info, warning or error, not \"" + v + "\"", false;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    if (!out.recordPath.empty() && !out.bot)
        return error = "--record writes down what the bot plays: add --bot", false;
    if (out.botChef != 0 && !out.bot)
        return error = "--bot-chef chooses the chef the bot plays: add --bot", false;
    return true;
}

}  // namespace sim
