#pragma once

#include <string>
#include <vector>

namespace sim {

// What a run of stovenic-sim was asked to do:
//   stovenic-sim [--scene NAME] [--seconds S] [--fps N] [--seed N] [--script FILE|-] [--bot]
//                [--bot-chef 1|2|3|4] [--trace] [--log-level info|warning|error] [--summary]
//                [--record FILE] [--content DIR] [--list-scenes] [--players N] [--hash]
//                [--level-select] [--connect ws://HOST:PORT/new|CODE] [--speed X] [--replay FILE]
struct SimOptions {
    enum class Level { Info, Warning, Error };

    std::string scene;  // empty: the first scene of the build list (the kitchen)
    double seconds = 240.0;
    int fps = 60;
    unsigned long long seed = 1;
    std::string scriptPath;  // empty: no script; "-": standard input
    bool bot = false;
    // The chefs the bot plays, a bit each (chef 1 the lowest; --bot-chef may be given more than
    // once in a shared game); 0: every chef (the solo game's two, or every player's).
    unsigned botChefs = 0;
    int players = 0;         // 0: the solo game with the switch; 1 to 4: a shared game
    std::string recordPath;  // set: the bot's input is written there as a script
    bool trace = false;
    Level logLevel = Level::Warning;
    bool summary = false;
    std::string contentDir;    // empty: the game's own content folder
    bool listScenes = false;   // print the scene names, the default first, and stop
    bool hash = false;         // the state hash every second of play and in the summary
    bool levelSelect = false;  // the title leads to the level select, as in the desktop game
    // A game across devices: the relay's room to make ("/new") or join ("/CODE"); empty for none.
    std::string connect;
    double speed = 1.0;      // with connect: frames played at this many times real time; 0: unpaced
    std::string replayPath;  // with connect: where the inputs go when the games go apart

    // False with `error` saying which argument is wrong and why.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* Usage();
    // The relay's path for the room the --connect address names: "/new?players=N" for a new
    // room (N from --players, 2 when not given), "/CODE" for "/CODE" or a room link's
    // "/room/CODE". False with `error` for a path that is neither, or --players with a code.
    static bool RoomPath(const std::string& path, int players, std::string& relayPath,
                         std::string& error);
    // The replay file when --replay is not given, for the seat of this client.
    static std::string DefaultReplayPath(int seat);
};

}  // namespace sim
