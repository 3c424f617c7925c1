/*
 * Parses the command line, then starts one relay per thread, each on an io_context of its own, and
 * serves until SIGINT or SIGTERM. The relays are built one after another, are given the list of
 * all of them, and only then do the contexts run. The first context runs on the main thread and
 * also carries the signal wait; each other one gets a worker thread. Wrong usage returns 2, an
 * exception that reaches main returns 1.
 */
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/RelayServer.h"

// stovenic-server --port P [--site DIR] [--bind ADDRESS] [--threads N]: the relay for games across
// devices, and the web build from DIR on the same port. The port 0 takes any free one; the line
// "stovenic-server: listening on ADDRESS:PORT" says which.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    long port = -1;
    std::string site;
    std::string bind = "0.0.0.0";
    long threads = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--port" && hasValue) {
            char* end = nullptr;
            port = std::strtol(args[++i].c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) port = -2;
        } else if (args[i] == "--site" && hasValue) {
            site = args[++i];
        } else if (args[i] == "--threads" && hasValue) {
            threads = std::strtol(args[++i].c_str(), nullptr, 10);
            if (threads < 1 || threads > 64) port = -2;
        } else if (args[i] == "--bind" && hasValue) {
            bind = args[++i];
        } else {
            // An unknown word lands here, and so does an option that comes last without its value.
            port = -2;
            break;
        }
    }
    // A port that was never given is still -1 here, so --port is required even though 0 is a valid
    // choice.
    if (port < 0) {
        std::cerr << "usage: stovenic-server --port P [--site DIR] [--bind ADDRESS] [--threads N]\n"
                     "  P from 0 (any free port) to 65535; DIR the web build (build/web/site);\n"
                     "  N threads (1 to 64, default 1), each with the rooms it owns\n";
        return 2;
    }
    std::optional<server::SiteFiles> files;
    if (!site.empty()) files.emplace(site);
    try {
        const boost::asio::ip::tcp::endpoint first(boost::asio::ip::make_address(bind),
                                                   static_cast<unsigned short>(port));
        std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
        std::vector<std::unique_ptr<server::RelayServer>> relays;
        std::vector<server::RelayServer*> siblings;
        boost::asio::ip::tcp::endpoint endpoint = first;
        for (long t = 0; t < threads; ++t) {
            // The hint 1 tells Asio that a single thread runs this context.
            contexts.push_back(std::make_unique<boost::asio::io_context>(1));
            relays.push_back(std::make_unique<server::RelayServer>(
                *contexts.back(), endpoint, files, t, static_cast<std::size_t>(threads)));
            // With --port 0 and three threads, the first relay is built with port 0 and the next
            // two with the number it reports.
            endpoint.port(relays.front()->Port());  // the others share the first's port
            siblings.push_back(relays.back().get());
        }
        // The list is complete only after the loop, and no context runs yet, so no handler can see
        // a relay without its siblings.
        for (auto& relay : relays) relay->SetSiblings(siblings);
        boost::asio::signal_set stop(*contexts.front(), SIGINT, SIGTERM);
        stop.async_wait([&](boost::system::error_code, int) {
            for (auto& io : contexts) io->stop();
        });
        std::cout << "stovenic-server: listening on " << bind << ":" << relays.front()->Port()
                  << std::endl;
        std::vector<std::thread> workers;
        for (std::size_t t = 1; t < contexts.size(); ++t)
            workers.emplace_back([io = contexts[t].get()] { io->run(); });
        contexts.front()->run();
        // Repeats the stop in case the first run() returned without a signal; otherwise the joins
        // below could wait forever.
        for (auto& io : contexts) io->stop();
        for (std::thread& w : workers) w.join();
    } catch (const std::exception& e) {
        std::cerr << "stovenic-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
