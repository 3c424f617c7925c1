#include "server/RelayServer.h"

#include <sys/random.h>

#include <cstdlib>
#include <memory>

#include "server/Connection.h"

namespace server {

namespace {

// Room codes come from the system's random source (the kernel's), never from a seeded
// generator: without it the relay cannot make codes nobody can guess, so it stops.
std::uint64_t SystemRandomBits() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) std::abort();
    return bits;
}

}  // namespace

RelayServer::RelayServer(boost::asio::io_context& io,
                         const boost::asio::ip::tcp::endpoint& endpoint,
                         std::optional<SiteFiles> site)
    : io_(io),
      acceptor_(io, endpoint),
      ticker_(io),
      site_(std::move(site)),
      lobby_(SystemRandomBits) {
    AcceptNext();
    TickLater();
}

double RelayServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void RelayServer::AcceptNext() {
    acceptor_.async_accept(
        [this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (!error) std::make_shared<Connection>(std::move(socket), *this)->Start();
            if (acceptor_.is_open()) AcceptNext();
        });
}

void RelayServer::TickLater() {
    ticker_.expires_after(std::chrono::milliseconds(250));
    ticker_.async_wait([this](boost::system::error_code error) {
        if (error) return;
        lobby_.Tick(Now());
        TickLater();
    });
}

}  // namespace server
