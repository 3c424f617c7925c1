#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <string>
#include <string_view>

#include "net/Outbox.h"
#include "net/Protocol.h"
#include "net/Ring.h"
#include "play/RoomLink.h"

namespace net {

// The native way to the relay: a WebSocket (Boost.Beast on Asio) to ws://HOST:PORT/PATH, run on
// the caller's thread. Poll runs what the connection has ready and never blocks; Wait blocks
// until a message arrives, the link closes or the time is up, so a client that waits for the
// others' inputs does not spin. Messages are one binary WebSocket message each, read with the
// protocol's checks: anything that does not read closes the link. Both queues are rings that
// keep their storage, so a steady game sends and receives without allocating.
class WebSocketLink : public play::RoomLink {
  public:
    // Seconds to connect and open the WebSocket before giving up.
    static constexpr int kConnectSeconds = 5;

    struct Address {
        std::string host;
        std::string port;
        std::string path;  // from the first "/" on
    };
    // "ws://HOST:PORT/PATH" (HOST a name, an IPv4 address or an IPv6 one in brackets; no port
    // is 80). False with `why` for anything else.
    static bool ParseUrl(std::string_view url, Address& out, std::string& why);

    // Starts connecting at once.
    explicit WebSocketLink(Address address);
    ~WebSocketLink() override;
    WebSocketLink(const WebSocketLink&) = delete;
    WebSocketLink& operator=(const WebSocketLink&) = delete;

    State GetState() const override { return state_; }
    std::string_view CloseText() const override { return closeText_; }
    void Send(const net::Message& message) override;
    bool Poll(net::Message& out) override;
    void Close() override;

    // Blocks for at most `seconds` until a message is waiting or the link is closed.
    void Wait(double seconds);

  private:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

    void OnResolved(boost::beast::error_code error,
                    boost::asio::ip::tcp::resolver::results_type results);
    void OnConnected(boost::beast::error_code error);
    void OnHandshake(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    void Write();
    void OnWritten(boost::beast::error_code error);
    void Fail(std::string why);
    void Run(bool block, double seconds);

    Address address_;
    boost::asio::io_context io_{1};
    boost::asio::ip::tcp::resolver resolver_{io_};
    Stream ws_{io_};
    boost::beast::flat_buffer buffer_;
    State state_ = State::Connecting;
    std::string closeText_;
    net::Ring<net::Message> inbox_;
    net::Outbox outbox_;
    // The message being written: out of the outbox, which may grow meanwhile.
    net::Protocol::Buffer inFlight_{};
    bool writing_ = false;
    bool leaving_ = false;  // Close was called: close once the outbox is sent
    bool closeSent_ = false;
};

}  // namespace net
