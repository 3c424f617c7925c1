#pragma once

#include <string>
#include <vector>

namespace sim {

// What a run of stovenic-sim was asked to do:
//   stovenic-sim [--scene NAME] [--seconds S] [--fps N] [--seed N] [--script FILE|-] [--bot]
//                [--bot-chef 1|2] [--trace] [--log-level info|warning|error] [--summary]
//                [--record FILE] [--content DIR] [--list-scenes] [--players N] [--hash]
//                [--level-select]
struct SimOptions {
    enum class Level { Info, Warning, Error };

    std::string scene;  // empty: the first scene of the build list (the kitchen)
    double seconds = 240.0;
    int fps = 60;
    unsigned long long seed = 1;
    std::string scriptPath;  // empty: no script; "-": standard input
    bool bot = false;
    int botChef = 0;         // 0: the bot plays both chefs; 1 or 2: that chef only
    int players = 0;         // 0: the solo game with the switch; 1 to 4: a shared game
    std::string recordPath;  // set: the bot's input is written there as a script
    bool trace = false;
    Level logLevel = Level::Warning;
    bool summary = false;
    std::string contentDir;    // empty: the game's own content folder
    bool listScenes = false;   // print the scene names, the default first, and stop
    bool hash = false;         // the state hash every second of play and in the summary
    bool levelSelect = false;  // the title leads to the level select, as in the desktop game

    // False with `error` saying which argument is wrong and why.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace sim
