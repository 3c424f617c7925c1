#include "app/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>

namespace desktop {

namespace {

bool ReadNumber(const std::string& text, double& out) {
    // from_chars for doubles keeps the reading independent of the locale.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

bool ReadWhole(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= lo && out <= hi;
}

}  // namespace

const char* DesktopOptions::Usage() {
    return "usage: stovenic [--fullscreen] [--log-level info|warning|error]\n"
           "       stovenic --script FILE|- --seconds S --screenshot OUT.png [--width W] [--height "
           "H]"
           " [--seed N]\n"
           "                [--draw-from T] [--no-highlight] [--bot]\n";
}

bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& out,
                           std::string& error) {
    out = DesktopOptions{};
    bool secondsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            if (v == "info")
                out.logLevel = Level::Info;
            else if (v == "warning")
                out.logLevel = Level::Warning;
            else if (v == "error")
                out.logLevel = Level::Error;
            else {
                error = "--log-level is info, warning or error, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--script") {
            if (!value(out.scriptPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshotPath)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ReadNumber(v, out.seconds) || out.seconds <= 0.0 || out.seconds > 3600.0) {
                error =
                    "--seconds wants a number of seconds above 0 and up to 3600, not \"" + v + "\"";
                return false;
            }
            secondsGiven = true;
        } else if (a == "--draw-from") {
            if (!value(v)) return false;
            if (!ReadNumber(v, out.drawFrom) || out.drawFrom < 0.0) {
                error = "--draw-from wants a time in seconds, 0 or more, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--no-highlight") {
            out.noHighlight = true;
        } else if (a == "--bot") {
            out.bot = true;
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return false;
            long long n = 0;
            if (!ReadWhole(v, 64, 4096, n)) {
                error = a + " wants a whole number of pixels from 64 to 4096, not \"" + v + "\"";
                return false;
            }
            (a == "--width" ? out.width : out.height) = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long n = 0;
            if (!ReadWhole(v, 0, 9007199254740991LL, n)) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = static_cast<unsigned long long>(n);
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    if (out.ScreenshotMode() && !secondsGiven) {
        error = "--screenshot needs --seconds (how long to play before the picture)";
        return false;
    }
    if (!out.ScreenshotMode() && (secondsGiven || !out.scriptPath.empty() || out.drawFrom > 0.0 ||
                                  out.noHighlight || out.bot)) {
        error = "--script, --seconds, --draw-from, --no-highlight and --bot go with --screenshot";
        return false;
    }
    return true;
}

}  // namespace desktop
