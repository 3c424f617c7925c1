#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "server/RelayServer.h"

// stovenic-server --port P [--site DIR] [--bind ADDRESS]: the relay for games across devices,
// and the web build from DIR on the same port. The port 0 takes any free one; the line
// "stovenic-server: listening on ADDRESS:PORT" says which.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    long port = -1;
    std::string site;
    std::string bind = "0.0.0.0";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--port" && hasValue) {
            char* end = nullptr;
            port = std::strtol(args[++i].c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) port = -2;
        } else if (args[i] == "--site" && hasValue) {
            site = args[++i];
        } else if (args[i] == "--bind" && hasValue) {
            bind = args[++i];
        } else {
            port = -2;
            break;
        }
    }
    if (port < 0) {
        std::cerr << "usage: stovenic-server --port P [--site DIR] [--bind ADDRESS]\n"
                     "  P from 0 (any free port) to 65535; DIR the web build (build/web/site)\n";
        return 2;
    }
    std::optional<server::SiteFiles> files;
    if (!site.empty()) files.emplace(site);
    try {
        boost::asio::io_context io(1);
        const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address(bind),
                                                      static_cast<unsigned short>(port));
        server::RelayServer relay(io, endpoint, std::move(files));
        boost::asio::signal_set stop(io, SIGINT, SIGTERM);
        stop.async_wait([&](boost::system::error_code, int) { io.stop(); });
        std::cout << "stovenic-server: listening on " << bind << ":" << relay.Port() << std::endl;
        io.run();
    } catch (const std::exception& e) {
        std::cerr << "stovenic-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
