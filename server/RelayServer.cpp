/*
 * Runs one relay thread's accept loop, its timer and its share of the rooms, all as handlers on
 * one io_context. Construction starts both loops, and each handler arms the next round.
 * SetSiblings has to list the servers in index order before joiners can be routed to other
 * threads.
 */
#include "server/RelayServer.h"

#include <sys/random.h>
#include <sys/socket.h>

#include <boost/asio/post.hpp>
#include <cstdlib>
#include <memory>

#include "server/Connection.h"

namespace server {

namespace {

// Room codes come from the system's random source (the kernel's), never from a seeded
// generator: without it the relay cannot make codes nobody can guess, so it stops.
std::uint64_t SystemRandomBits() {
    std::uint64_t bits = 0;
    // Fewer bytes than asked for count as a failure too.
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) std::abort();
    return bits;
}

}  // namespace

RelayServer::RelayServer(boost::asio::io_context& io,
                         const boost::asio::ip::tcp::endpoint& endpoint,
                         std::optional<SiteFiles> site, std::size_t index, std::size_t threads)
    : io_(io),
      acceptor_(io),
      ticker_(io),
      site_(std::move(site)),
      lobby_(SystemRandomBits, [index, threads](const net::RoomCode& code) {
          // The lobby accepts only codes that map to this index. OwnerOf finds them again only if
          // `threads` equals the number of siblings.
          return net::Lobby::OwnerOf({code.data(), code.size()}, threads) == index;
      }) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(boost::asio::socket_base::reuse_address(true));
    // Every thread listens on the same port; the kernel spreads the connections.
    const int on = 1;
    // Has to be set before bind, or the second thread's bind to the same port would fail.
    setsockopt(acceptor_.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    acceptor_.bind(endpoint);
    acceptor_.listen();
    AcceptNext();
    TickLater();
}

RelayServer& RelayServer::OwnerOf(std::string_view code) {
    // With no siblings, or only itself, this server owns every code.
    if (siblings_.size() < 2) return *this;
    return *siblings_[net::Lobby::OwnerOf(code, siblings_.size())];
}

void RelayServer::Adopt(boost::asio::ip::tcp::socket::native_handle_type socket,
                        boost::asio::ip::tcp protocol,
                        boost::beast::http::request<boost::beast::http::string_body> request) {
    // Called from another thread, so it only posts: the socket and the connection are built on
    // this server's own io_context.
    boost::asio::post(io_, [this, socket, protocol, request = std::move(request)]() mutable {
        boost::asio::ip::tcp::socket adopted(io_);
        boost::system::error_code error;
        adopted.assign(protocol, socket, error);
        if (error) return;
        std::make_shared<Connection>(std::move(adopted), *this)->Upgrade(std::move(request));
    });
}

double RelayServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void RelayServer::AcceptNext() {
    acceptor_.async_accept(
        [this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (!error) std::make_shared<Connection>(std::move(socket), *this)->Start();
            // A failed accept does not end the loop; only a closed acceptor does.
            if (acceptor_.is_open()) AcceptNext();
        });
}

void RelayServer::TickLater() {
    // Armed again only after Tick returns, so ticks never overlap.
    ticker_.expires_after(std::chrono::milliseconds(250));
    ticker_.async_wait([this](boost::system::error_code error) {
        if (error) return;
        lobby_.Tick(Now());
        TickLater();
    });
}

}  // namespace server
