#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/Simulator.h"
#include "play/GameScenes.h"
#include "play/ScriptFile.h"

// stovenic-sim: the kitchen, headless, on the manual clock. See SimOptions.h for the arguments
// and InputScript.h for the script format.
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptions options;
    std::string error;
    if (!sim::SimOptions::Parse(args, options, error)) {
        std::cerr << "stovenic-sim: " << error << "\n" << sim::SimOptions::Usage();
        return sim::Simulator::kBadInput;
    }

    std::string script;
    if (!play::ReadScriptFile(options.scriptPath, script, error)) {
        std::cerr << "stovenic-sim: " << error << "\n";
        return sim::Simulator::kBadInput;
    }

    const std::string content =
        options.contentDir.empty() ? std::string(STOVENIC_CONTENT_DIR) : options.contentDir;
    return sim::Simulator::Run(options, play::GameScenes(content), script, std::cout, std::cerr);
}
