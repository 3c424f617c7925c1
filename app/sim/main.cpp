/*
 * Gathers what a run needs before starting it: the arguments, then the script's text, then the
 * content folder, stopping with kBadInput if either of the first two fails. A non-empty connect
 * option goes through RunOnline, which lends the simulator a WebSocket link; otherwise
 * Simulator::Run gets none. The run's result becomes the exit code of the process.
 */
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/Simulator.h"
#include "play/GameScenes.h"
#include "play/ScriptFile.h"
#ifdef STOVENIC_NET_CLIENT
#include "net/client/WebSocketLink.h"
#endif

namespace {

// Counts from the steady clock's own epoch, so only the difference between two calls means
// anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --connect: a WebSocket to the relay's room, then the run as one device of the game.
int RunOnline(const sim::SimOptions& options, const std::string& content,
              const std::string& script) {
#ifdef STOVENIC_NET_CLIENT
    net::WebSocketLink::Address address;
    std::string error, relayPath;
    // The order matters: RoomPath reads the address.path that ParseUrl has just filled in.
    if (!net::WebSocketLink::ParseUrl(options.connect, address, error) ||
        !sim::SimOptions::RoomPath(address.path, options.players, relayPath, error)) {
        std::cerr << "stovenic-sim: " << error << "\n";
        return sim::Simulator::kBadInput;
    }
    address.path = relayPath;
    net::WebSocketLink link(address);
    // Both the reference in online and the lambda's capture point at the local link, so neither
    // may be kept after Run returns.
    sim::OnlineLink online{link, [&link](double seconds) { link.Wait(seconds); }, SteadySeconds};
    return sim::Simulator::Run(options, play::GameScenes(content), script, std::cout, std::cerr,
                               &online);
#else
    (void)content;
    (void)script;
    std::cerr << "stovenic-sim: this build cannot connect to a server (" << options.connect
              << ")\n";
    return sim::Simulator::kRoomFailed;
#endif
}

}  // namespace

// stovenic-sim: the kitchen, headless, on the manual clock. See SimOptions.h for the arguments
// and InputScript.h for the script format.
int main(int argc, char** argv) {
    // Has to come before the first stream output to take effect reliably.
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
    if (!options.connect.empty()) return RunOnline(options, content, script);
    return sim::Simulator::Run(options, play::GameScenes(content), script, std::cout, std::cerr);
}
