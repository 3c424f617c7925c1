#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "net/Outbox.h"
#include "net/Protocol.h"
#include "net/Room.h"
#include "net/RoomMember.h"

namespace server {

class RelayServer;

// One client of the relay: an HTTP request for a file of the web build or the QR code of a room's
// link ("/qr/CODE.svg"), or a WebSocket to
// "/new?players=N" (make a room) or "/CODE" (join one). Every message is read with the
// protocol's checks; a bad one, one too many or one out of turn closes this connection only,
// with a Refused message naming why and a close frame saying it in words.
class Connection : public net::RoomMember, public std::enable_shared_from_this<Connection> {
  public:
    // Messages a second a connection may send, and the burst it may save up.
    static constexpr double kMessagesPerSecond = 240.0;
    static constexpr double kBurst = 240.0;
    // Largest WebSocket message read at all; anything above the protocol's own size but below
    // this gets the protocol's refusal, anything above this the WebSocket's.
    static constexpr std::size_t kReadLimit = 1024;

    Connection(boost::asio::ip::tcp::socket socket, RelayServer& server);
    void Start();
    // For a connection handed over by another relay thread: its upgrade request is read.
    void Upgrade(boost::beast::http::request<boost::beast::http::string_body> request);

    void Send(const net::Message& message) override;
    void Close(net::Reason reason) override;

  private:
    using Stream = boost::beast::tcp_stream;
    using WebSocket = boost::beast::websocket::stream<Stream>;

    void OnRequest(boost::beast::error_code error);
    void ServeFile();
    // An HTTP answer: the body with its content type, or "Not found".
    void Respond(std::optional<std::string> body, std::string_view type);
    void Accept();
    void EnterRoom();
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    bool TakeToken(double now);
    void Write();
    void OnWritten(boost::beast::error_code error);
    void LeaveRoom();

    RelayServer& server_;
    Stream stream_;
    std::optional<WebSocket> ws_;
    boost::beast::flat_buffer buffer_;
    boost::beast::http::request<boost::beast::http::string_body> request_;
    net::Room* room_ = nullptr;
    net::Outbox outbox_;
    // The message being written: out of the outbox, which may grow meanwhile.
    net::Protocol::Buffer inFlight_{};
    bool writing_ = false;
    bool closing_ = false;
    net::Reason closeReason_ = net::Reason::None;
    double tokens_ = kBurst;
    double tokensAt_ = 0.0;
};

}  // namespace server
