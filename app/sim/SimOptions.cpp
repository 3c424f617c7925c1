#include "app/sim/SimOptions.h"

#include <limits>

#include "play/ArgumentReader.h"

namespace sim {

const char* SimOptions::Usage() {
    return "usage: stovenic-sim [--scene NAME] [--seconds S] [--fps N] [--seed N] [--script "
           "FILE|-]\n"
           "                    [--bot] [--trace] [--log-level info|warning|error] [--summary]\n"
           "                    [--bot-chef 1|2]  with --bot: play that chef only (default both)\n"
           "                    [--record FILE]   with --bot: write the bot's input as a script\n"
           "                    [--content DIR]   play the scenes of another content folder\n"
           "                    [--list-scenes]   print every scene name, the default first\n"
           "                    [--level-select]  the title leads to the level select\n"
           "                    [--players N]     a shared game of N players (1 to 4), each on a\n"
           "                                      chef of their own; script lines P1..P4\n"
           "                    [--hash]          the state hash every second and in the summary\n";
}

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    out = SimOptions{};
    play::ArgumentReader arg(args, error);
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
            ok = arg.Whole(whole, 0, std::numeric_limits<long long>::max(), "a whole number");
            out.seed = static_cast<unsigned long long>(whole);
        } else if (arg.Is("--bot-chef")) {
            ok = arg.Choice({"1", "2"}, choice, "1 or 2");
            out.botChef = choice + 1;
        } else if (arg.Is("--players")) {
            ok = arg.Whole(whole, 1, 4, "a whole number from 1 to 4");
            out.players = static_cast<int>(whole);
        } else if (arg.Is("--script")) {
            ok = arg.NonEmptyText(out.scriptPath, "a file name or -");
        } else if (arg.Is("--record")) {
            ok = arg.NonEmptyText(out.recordPath, "a file name");
        } else if (arg.Is("--log-level")) {
            ok = arg.Choice({"info", "warning", "error"}, choice, "info, warning or error");
            out.logLevel = static_cast<Level>(choice);
        } else {
            ok = arg.Unknown();
        }
        if (!ok) return false;
    }
    if (!out.recordPath.empty() && !out.bot)
        return arg.Fail("--record writes down what the bot plays: add --bot");
    if (out.botChef != 0 && !out.bot)
        return arg.Fail("--bot-chef chooses the chef the bot plays: add --bot");
    if (out.players > 0 && out.botChef > out.players)
        return arg.Fail("--bot-chef names a player of the game: at most --players");
    return true;
}

}  // namespace sim
