/*
 * Reads the command line in two passes: a loop takes the arguments one by one, then a set of
 * checks refuses combinations that make no sense together. Because the checks wait for the loop to
 * finish, the order of the arguments does not matter. RoomPath and DefaultReplayPath derive
 * further values for a game across devices, from a room address and a seat.
 */
#include "app/sim/SimOptions.h"

#include <limits>

#include "play/ArgumentReader.h"

namespace sim {

// Parse does not read this text, so a new option or a changed range has to be entered in both.
const char* SimOptions::Usage() {
    return "usage: stovenic-sim [--scene NAME] [--seconds S] [--fps N] [--seed N] [--script "
           "FILE|-]\n"
           "                    [--bot] [--trace] [--log-level info|warning|error] [--summary]\n"
           "                    [--bot-chef K]    with --bot: play chef K (1 to 4; 3 and 4 with\n"
           "                                      --players; again for more) (default: all)\n"
           "                    [--record FILE]   with --bot: write the bot's input as a script\n"
           "                    [--content DIR]   play the scenes of another content folder\n"
           "                    [--list-scenes]   print every scene name, the default first\n"
           "                    [--level-select]  the title leads to the level select\n"
           "                    [--players N]     a shared game of N players (1 to 4), each on a\n"
           "                                      chef of their own; script lines P1..P4\n"
           "                    [--hash]          the state hash every second and in the summary\n"
           "                    [--connect ws://HOST:PORT/new|CODE]  a game across devices: make "
           "a\n"
           "                                      room (of --players) or join one by its code;\n"
           "                                      --bot-chef K: the bot plays this client's chef;\n"
           "                                      without --scene the room's kitchen (for 2\n"
           "                                      the kitchen, for 3 or 4 two-soups)\n"
           "                    [--speed X]       with --connect: X times real time (0.25 to 3)\n"
           "                    [--replay FILE]   with --connect: the inputs, when games go "
           "apart\n";
}

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse survives. After a failure `out`
    // may be partly filled and is not to be used.
    out = SimOptions{};
    play::ArgumentReader arg(args, error);
    bool speedGiven = false;
    while (arg.Next()) {
        long long whole = 0;
        int choice = 0;
        bool ok = true;
        if (arg.Is("--bot")) {
            out.bot = true;
        } else if (arg.Is("--trace")) {
            out.trace = true;
        } else if (arg.Is("--summary")) {
            out.summary = true;
        } else if (arg.Is("--hash")) {
            out.hash = true;
        } else if (arg.Is("--list-scenes")) {
            out.listScenes = true;
        } else if (arg.Is("--level-select")) {
            out.levelSelect = true;
        } else if (arg.Is("--content")) {
            ok = arg.NonEmptyText(out.contentDir, "a content folder");
        } else if (arg.Is("--scene")) {
            ok = arg.NonEmptyText(out.scene, "a scene name");
        } else if (arg.Is("--seconds")) {
            ok = arg.Number(out.seconds, 0.0, 1.0e6, "a number of seconds from 0 to 1000000");
        } else if (arg.Is("--fps")) {
            ok = arg.Whole(whole, 1, 1000, "a whole number from 1 to 1000");
            out.fps = static_cast<int>(whole);
        } else if (arg.Is("--seed")) {
            // Read as a signed number, so the largest seed is that of a long long although the
            // field is unsigned.
            ok = arg.Whole(whole, 0, std::numeric_limits<long long>::max(), "a whole number");
            out.seed = static_cast<unsigned long long>(whole);
        } else if (arg.Is("--bot-chef")) {
            ok = arg.Choice({"1", "2", "3", "4"}, choice, "1 to 4");
            // `choice` is the position in the list, from 0: "3" gives 2 and sets the bit worth 4.
            // Repeats add up, so chefs 1 and 3 together make 5.
            out.botChefs |= 1u << choice;
        } else if (arg.Is("--players")) {
            ok = arg.Whole(whole, 1, 4, "a whole number from 1 to 4");
            out.players = static_cast<int>(whole);
        } else if (arg.Is("--script")) {
            ok = arg.NonEmptyText(out.scriptPath, "a file name or -");
        } else if (arg.Is("--record")) {
            ok = arg.NonEmptyText(out.recordPath, "a file name");
        } else if (arg.Is("--connect")) {
            ok = arg.NonEmptyText(out.connect, "a server address, ws://HOST:PORT/new or /CODE");
        } else if (arg.Is("--speed")) {
            ok = arg.Number(out.speed, 0.25, 3.0, "a number from 0.25 to 3");
            // Noted separately because --speed 1 leaves the same value as the default, and the
            // check below must tell them apart.
            speedGiven = true;
        } else if (arg.Is("--replay")) {
            ok = arg.NonEmptyText(out.replayPath, "a file name");
        } else if (arg.Is("--log-level")) {
            ok = arg.Choice({"info", "warning", "error"}, choice, "info, warning or error");
            // The words above must stay in the order of the enum: "warning" is position 1, which
            // is Level::Warning.
            out.logLevel = static_cast<Level>(choice);
        } else {
            ok = arg.Unknown();
        }
        // Stored values are converted before this test, so a refused argument has to stop the
        // parse here.
        if (!ok) return false;
    }
    const bool online = !out.connect.empty();
    if (!online && (speedGiven || !out.replayPath.empty()))
        return arg.Fail("--speed and --replay are for a game across devices: add --connect");
    if (online && !out.recordPath.empty())
        return arg.Fail(
            "--record writes a game of this machine; across devices a mismatch "
            "writes its inputs (--replay)");
    // Across devices the bot plays this client's chef: --bot-chef says which one that is.
    if (online && out.botChefs != 0) out.bot = true;
    // Clearing the lowest set bit leaves zero when at most one was set: chef 3 alone is 4 & 3 = 0,
    // chefs 1 and 3 are 5 & 4 = 4. No chef at all passes too.
    const bool oneChef = (out.botChefs & (out.botChefs - 1)) == 0;
    if (online && !oneChef)
        return arg.Fail("across devices the bot plays this client's chef: one --bot-chef");
    if (!out.recordPath.empty() && !out.bot)
        return arg.Fail("--record writes down what the bot plays: add --bot");
    // Has to follow the step that switches the bot on for online games, or --connect with
    // --bot-chef alone would be refused.
    if (out.botChefs != 0 && !out.bot)
        return arg.Fail("--bot-chef chooses the chef the bot plays: add --bot");
    // The shift drops the bits of the seats that exist. With 2 players, chef 2 is 2 >> 2 = 0 and
    // passes; chef 3 is 4 >> 2 = 1 and is refused.
    if (out.players > 0 && (out.botChefs >> out.players) != 0)
        return arg.Fail("--bot-chef names a player of the game: at most --players");
    // The solo game has two chefs, hence the fixed shift. Online games skip this, since a joined
    // room brings its own size.
    if (!online && out.players == 0 && (out.botChefs >> 2) != 0)
        return arg.Fail("--bot-chef 3 and 4 are chefs of a shared game: add --players 3 or 4");
    return true;
}

// `path` must hold at least its leading slash, because substr(1) throws on an empty string.
// `relayPath` is written only on success.
bool SimOptions::RoomPath(const std::string& path, int players, std::string& relayPath,
                          std::string& error) {
    if (path == "/new") {
        relayPath = "/new?players=" + std::to_string(players > 0 ? players : 2);
        return true;
    }
    std::string code = path.starts_with("/room/") ? path.substr(6) : path.substr(1);
    // "/" and "/room/" leave an empty code; "/a/b" leaves a slash inside it. Both kinds are
    // refused, so a code cannot add a further path part or a query to the relay's address.
    if (code.empty() || code.find_first_of("/?#") != std::string::npos) {
        error =
            "--connect wants ws://HOST:PORT/new (a new room) or ws://HOST:PORT/CODE (a room's "
            "code), not the path \"" +
            path + "\"";
        return false;
    }
    if (players > 0) {
        error = "--players sets the size of a new room; the room of a code has its own";
        return false;
    }
    relayPath = "/" + code;
    return true;
}

// Seat 2 gives "stovenic-replay-P2.script", relative to the working directory; the seat keeps
// clients of one room from overwriting each other's file there.
std::string SimOptions::DefaultReplayPath(int seat) {
    return "stovenic-replay-P" + std::to_string(seat) + ".script";
}

}  // namespace sim
