#pragma once

#include <string>
#include <vector>

namespace desktop {

// What a run of stovenic was asked to do:
//   stovenic                                       play in a window
//   stovenic --script FILE --seconds S --screenshot OUT.png [--width W] [--height H] [--seed N]
//                                                  play the script on the manual clock, drawing
//                                                  every frame, and write the last one
//                [--draw-from T] [--no-highlight] [--bot] [--level-select]
//                                                  draw only the frames from T seconds on (the
//                                                  frames before are played, not drawn); draw
//                                                  highlighted stations like the others; let the
//                                                  simulator's bot play (with or without a script);
//                                                  show the level select after the title, as a
//                                                  window's game always does
//                [--layout FILE]                   write where the kitchen and what covers it
//                                                  showed, every frame the level ran (see
//                                                  LayoutReport.h)
//   stovenic --fullscreen                          start in full screen (F11 toggles)
//   stovenic --room LINK [--players N]             play with friends: join the room of the
//                                                  page's link (http://HOST:PORT/room/CODE, or
//                                                  ws://HOST:PORT/CODE), or make a room of N
//                                                  players (2 by default) on http://HOST:PORT
//                [--bot] [--seconds S] [--summary] the bot plays this device's chef; leave the
//                                                  room and close after S seconds of its game
//                                                  (or when it ends early, exit 1); print the
//                                                  frames played and the state hash at the end
//                [--screenshot OUT.png]            with --seconds: write the window's last
//                                                  frame (the room's game, or its end's screen)
//   stovenic --log-level info|warning|error        which of the game's log lines to print
//                                                  (warning by default)
struct DesktopOptions {
    std::string scriptPath;      // "-": standard input
    std::string screenshotPath;  // set: the screenshot run
    std::string layoutPath;      // set: the screenshot run writes its layout report there
    std::string room;            // set: the window plays with friends in this room
    int players = 0;             // the size of a room made with --room (0: 2)
    bool summary = false;
    double seconds = 0.0;
    int width = 1280;
    int height = 720;
    int fps = 60;
    unsigned long long seed = 1;
    double drawFrom = 0.0;
    bool noHighlight = false;
    bool bot = false;
    bool levelSelect = false;  // the screenshot run: the title leads to the level select
    bool fullscreen = false;
    enum class Level { Info, Warning, Error } logLevel = Level::Warning;

    // A picture is asked for: the script's run on the manual clock, or with --room the window's
    // last frame.
    bool ScreenshotMode() const { return !screenshotPath.empty(); }
    bool RoomMode() const { return !room.empty(); }

    // False with `error` naming the argument and what is wrong with it.
    static bool Parse(const std::vector<std::string>& args, DesktopOptions& out,
                      std::string& error);
    static const char* Usage();
};

}  // namespace desktop
