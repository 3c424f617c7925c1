/*
 * Turns the command line into a DesktopOptions, or into one error sentence, before any window
 * exists. Parse works in two passes: a loop reads the arguments one at a time and checks each
 * value's range, then a chain of tests looks at the combination, since the arguments may come in
 * any order. Fields left at their defaults stand for "not given" in those tests, so the ranges in
 * the loop and the defaults in the header have to agree. The first failure ends the parse.
 */
#include "app/desktop/DesktopOptions.h"

#include <limits>

#include "play/ArgumentReader.h"
#include "play/RoomAddress.h"

namespace desktop {

const char* DesktopOptions::Usage() {
    return "usage: stovenic [--fullscreen] [--log-level info|warning|error]\n"
           "       stovenic --script FILE|- --seconds S --screenshot OUT.png [--width W] [--height "
           "H]"
           " [--seed N]\n"
           "                [--draw-from T] [--no-highlight] [--bot] [--level-select] [--layout "
           "FILE]\n"
           "       stovenic --room http://HOST:PORT/room/CODE|ws://HOST:PORT/CODE|http://HOST:PORT"
           " [--players N]\n"
           "                [--bot] [--seconds S] [--summary] [--screenshot OUT.png] [--width W]"
           " [--height H]\n";
}

bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& out,
                           std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse survives. After a false return, out
    // holds whatever was read up to the failure and is not meant to be used.
    out = DesktopOptions{};
    bool secondsGiven = false;
    play::ArgumentReader arg(args, error);
    while (arg.Next()) {
        long long whole = 0;
        int choice = 0;
        bool ok = true;
        if (arg.Is("--fullscreen")) {
            out.fullscreen = true;
        } else if (arg.Is("--log-level")) {
            ok = arg.Choice({"info", "warning", "error"}, choice, "info, warning or error");
            // The cast relies on the three words standing in the order of Level's enumerators; a
            // level added to one needs adding to the other at the same place.
            out.logLevel = static_cast<Level>(choice);
        } else if (arg.Is("--script")) {
            ok = arg.Text(out.scriptPath);
        } else if (arg.Is("--screenshot")) {
            ok = arg.Text(out.screenshotPath);
        } else if (arg.Is("--room")) {
            ok = arg.NonEmptyText(out.room, "a room's link or a server's address");
        } else if (arg.Is("--players")) {
            // With 2 as the lowest size, players > 0 later means that the argument was given.
            ok = arg.Whole(whole, 2, 4, "a number of players from 2 to 4");
            out.players = static_cast<int>(whole);
        } else if (arg.Is("--summary")) {
            out.summary = true;
        } else if (arg.Is("--layout")) {
            ok = arg.Text(out.layoutPath);
        } else if (arg.Is("--seconds")) {
            // The lower bound is the smallest positive normal double, which keeps 0 out while
            // letting through tiny fractions.
            ok = arg.Number(out.seconds, std::numeric_limits<double>::min(), 3600.0,
                            "a number of seconds above 0 and up to 3600");
            secondsGiven = true;
        } else if (arg.Is("--draw-from")) {
            ok = arg.Number(out.drawFrom, 0.0, std::numeric_limits<double>::max(),
                            "a time in seconds, 0 or more");
        } else if (arg.Is("--no-highlight")) {
            out.noHighlight = true;
        } else if (arg.Is("--bot")) {
            out.bot = true;
        } else if (arg.Is("--level-select")) {
            out.levelSelect = true;
        } else if (arg.Is("--width") || arg.Is("--height")) {
            // Both sizes share the range; the second test of the name picks the field.
            ok = arg.Whole(whole, 64, 4096, "a whole number of pixels from 64 to 4096");
            (arg.Is("--width") ? out.width : out.height) = static_cast<int>(whole);
        } else if (arg.Is("--seed")) {
            ok = arg.Whole(whole, 0, 9007199254740991LL, "a whole number");
            out.seed = static_cast<unsigned long long>(whole);
        } else {
            ok = arg.Unknown();
        }
        // Checked after the fields were assigned, so a refused value may already be in out.
        if (!ok) return false;
    }
    if (out.ScreenshotMode() && out.RoomMode() && !secondsGiven) {
        error = "--screenshot with --room needs --seconds (the run it pictures the end of)";
        return false;
    }
    if (out.ScreenshotMode() && !out.RoomMode() && !secondsGiven) {
        error = "--screenshot needs --seconds (how long to play before the picture)";
        return false;
    }
    if (!out.RoomMode() && (out.players > 0 || out.summary)) {
        error = "--players and --summary go with --room";
        return false;
    }
    // A link that names no room is said before any window opens.
    if (play::RoomAddress address; out.RoomMode()) {
        // This address serves the check only and is dropped; DesktopRoom::Start parses the link
        // again for its own use.
        std::string why;
        if (!play::RoomAddress::Parse(out.room, address, why)) {
            error = "--room: " + why;
            return false;
        }
        if (!address.MakesRoom() && out.players > 0) {
            error = "--players sets the size of a new room; the room of a link has its own";
            return false;
        }
    }
    // True for a room's run that has none of the script-only options; --bot and --seconds are left
    // out of the test because a room takes them too.
    const bool roomOnes = out.RoomMode() && out.scriptPath.empty() && out.drawFrom <= 0.0 &&
                          !out.noHighlight && out.layoutPath.empty();
    // For example, "--bot" alone is refused: no screenshot, no room, so roomOnes is false and bot
    // is set. "--room LINK --bot --seconds 5" passes through roomOnes, while adding
    // "--no-highlight" makes roomOnes false and is refused, with or without --screenshot.
    if ((!out.ScreenshotMode() || out.RoomMode()) && !roomOnes &&
        (secondsGiven || !out.scriptPath.empty() || out.drawFrom > 0.0 || out.noHighlight ||
         out.bot || !out.layoutPath.empty())) {
        error =
            "--script, --seconds, --draw-from, --no-highlight, --bot and --layout go with "
            "--screenshot (--bot and --seconds with --room too)";
        return false;
    }
    return true;
}

}  // namespace desktop
