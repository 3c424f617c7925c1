#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "engine/world/World.h"
#include "play/RoomLink.h"

namespace sim {

// A game across devices: the link to the relay's room, how to wait on it without spinning, and
// a steady clock in seconds.
struct OnlineLink {
    play::RoomLink& link;
    std::function<void(double seconds)> wait;  // returns early when a message arrives
    std::function<double()> now;
};

// One headless run on the manual clock: builds the world, loads the scene, plays the script
// frame by frame and writes the log, the trace and the summary.
class Simulator {
  public:
    // kWriteFailed: the run played, but a file it was to write (the record) could not be written
    // whole; nothing is left under its name. kRoomFailed: a game across devices could not be
    // joined or was lost (an unknown code, a refused or broken connection). kGamesApart: the
    // devices' games went apart; the inputs so far are in the replay file.
    enum ExitCode {
        kOk = 0,
        kSceneFailed = 1,
        kRoomFailed = 1,
        kBadInput = 2,
        kWriteFailed = 3,
        kGamesApart = 4
    };

    // `script` is the script's text (empty for none). Run lines go to `out`, problems with the
    // arguments or the script to `err`. With `online` the run is one device of a game across
    // devices (options.connect): seated by the relay, it plays in lockstep with the others.
    static int Run(const SimOptions& options, std::vector<engine::SceneEntry> scenes,
                   const std::string& script, std::ostream& out, std::ostream& err,
                   OnlineLink* online = nullptr);
};

}  // namespace sim
