#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "net/Lobby.h"
#include "server/SiteFiles.h"

namespace server {

// The relay: accepts connections on one port, keeps the lobby of rooms, ticks it four times a
// second (silent seats, empty rooms) and serves the web build when given its folder. One thread
// runs everything; rooms hold no game state, only seats, frames and hashes.
class RelayServer {
  public:
    RelayServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
                std::optional<SiteFiles> site);

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    net::Lobby& Lobby() { return lobby_; }
    const std::optional<SiteFiles>& Site() const { return site_; }
    // Seconds since the relay started, on a steady clock.
    double Now() const;

  private:
    void AcceptNext();
    void TickLater();

    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer ticker_;
    std::optional<SiteFiles> site_;
    net::Lobby lobby_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace server
