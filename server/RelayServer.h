#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Lobby.h"
#include "server/SiteFiles.h"

namespace server {

// One thread of the relay: accepts connections on the shared port, keeps its lobby of rooms,
// ticks it four times a second (silent seats, empty rooms) and serves the web build when given
// its folder. With several threads each owns the rooms whose code it owns (Lobby::OwnerOf), and
// a joiner accepted by another thread is handed to the owner before its WebSocket opens. Rooms
// hold no game state, only seats, frames and hashes.
class RelayServer {
  public:
    // `index` of `threads`; the first binds `endpoint`, the others its port too.
    RelayServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
                std::optional<SiteFiles> site, std::size_t index, std::size_t threads);
    void SetSiblings(std::vector<RelayServer*> siblings) { siblings_ = std::move(siblings); }

    // The thread whose lobby holds the room of `code`.
    RelayServer& OwnerOf(std::string_view code);
    // Takes over a connection another thread accepted, with the upgrade request it read.
    void Adopt(boost::asio::ip::tcp::socket::native_handle_type socket,
               boost::asio::ip::tcp protocol,
               boost::beast::http::request<boost::beast::http::string_body> request);

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    net::Lobby& Lobby() { return lobby_; }
    const std::optional<SiteFiles>& Site() const { return site_; }
    // Seconds since the relay started, on a steady clock.
    double Now() const;

  private:
    void AcceptNext();
    void TickLater();

    boost::asio::io_context& io_;
    std::vector<RelayServer*> siblings_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer ticker_;
    std::optional<SiteFiles> site_;
    net::Lobby lobby_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace server
