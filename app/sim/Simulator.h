#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "engine/world/World.h"

namespace sim {

// One headless run on the manual clock: builds the world, loads the scene, plays the script
// frame by frame and writes the log, the trace and the summary.
class Simulator {
  public:
    // kWriteFailed: the run played, but a file it was to write (the record) could not be written
    // whole; nothing is left under its name.
    enum ExitCode { kOk = 0, kSceneFailed = 1, kBadInput = 2, kWriteFailed = 3 };

    // `script` is the script's text (empty for none). Run lines go to `out`, problems with the
    // arguments or the script to `err`.
    static int Run(const SimOptions& options, std::vector<engine::SceneEntry> scenes,
                   const std::string& script, std::ostream& out, std::ostream& err);
};

}  // namespace sim
