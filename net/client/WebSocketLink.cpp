/*
 * Drives one WebSocket connection as a chain of asynchronous steps: resolve, connect, handshake,
 * then a read loop and a write loop. The handlers run only inside Run, which Poll and Wait call,
 * so nothing completes unless the owner keeps calling them. Received messages gather in inbox_
 * until Poll takes them; sent ones wait in outbox_ until the handshake is done and the previous
 * write has finished. Errors and closing both end in Fail, which makes the link Closed for good.
 */
#include "net/client/WebSocketLink.h"

#include <algorithm>
#include <chrono>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Five digits at most keep the value far from overflow. "0" and "65536" are refused, while leading
// zeros as in "00080" pass.
bool IsPort(std::string_view text) {
    if (text.empty() || text.size() > 5) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

// The path is stored before the host and port are checked, so `out` may be partly changed when
// this returns false.
bool WebSocketLink::ParseUrl(std::string_view url, Address& out, std::string& why) {
    constexpr std::string_view scheme = "ws://";
    if (!url.starts_with(scheme)) {
        why = "the server's address must start with ws:// (ws://HOST:PORT/new or /CODE), not \"" +
              std::string(url) + "\"";
        return false;
    }
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    out.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    std::string_view host = authority;
    std::string_view port = "80";
    if (authority.starts_with('[')) {  // [IPv6]:port
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return why = "an unclosed [ in \"" + std::string(url) + "\"", false;
        // For "[::1]:9000" the bracket closes at index 4, so the host is the three characters
        // "::1" and ":9000" is left for the port.
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && (after[0] != ':' || !IsPort(after.substr(1))))
            return why = "a bad port in \"" + std::string(url) + "\"", false;
        if (!after.empty()) port = after.substr(1);
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        // "relay:8080" splits into "relay" and "8080". A colon with nothing after it is a bad
        // port, not the default one.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!IsPort(port))
            return why = "a bad port in \"" + std::string(url) + "\" (1 to 65535)", false;
    }
    if (host.empty()) return why = "no host in \"" + std::string(url) + "\"", false;
    out.host = std::string(host);
    out.port = std::string(port);
    return true;
}

// This only queues the lookup; OnResolved runs in a later Poll or Wait. The handlers hold `this`,
// which is why the link cannot be copied.
WebSocketLink::WebSocketLink(Address address) : address_(std::move(address)) {
    resolver_.async_resolve(address_.host, address_.port,
                            [this](beast::error_code error, tcp::resolver::results_type results) {
                                OnResolved(error, std::move(results));
                            });
}

// Drops the connection without a WebSocket close. Handlers still pending are destroyed along with
// io_ and do not run.
WebSocketLink::~WebSocketLink() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void WebSocketLink::OnResolved(beast::error_code error, tcp::resolver::results_type results) {
    if (error) return Fail("cannot find " + address_.host + ": " + error.message());
    // One limit covers both the connect and the WebSocket handshake, since it is lifted only in
    // OnHandshake. The name lookup before it is not counted.
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(kConnectSeconds));
    beast::get_lowest_layer(ws_).async_connect(
        results, [this](beast::error_code e, const tcp::endpoint&) { OnConnected(e); });
}

void WebSocketLink::OnConnected(beast::error_code error) {
    if (error)
        return Fail("cannot connect to " + address_.host + ":" + address_.port + ": " +
                    error.message());
    beast::error_code ignored;
    // Sends small messages at once instead of holding them back to be joined with later ones. The
    // link works without the option, so a failure is ignored.
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    ws_.binary(true);
    // Four times 32 is 128 bytes: a longer message fails the read itself, and one between the two
    // sizes is left to Decode.
    ws_.read_message_max(Protocol::kMaxMessageBytes * 4);
    ws_.async_handshake(address_.host + ":" + address_.port, address_.path,
                        [this](beast::error_code e) { OnHandshake(e); });
}

void WebSocketLink::OnHandshake(beast::error_code error) {
    if (error)
        return Fail("no game server at " + address_.host + ":" + address_.port + " (" +
                    error.message() + ")");
    // The WebSocket layer has its own timeouts, so the TCP stream's timer is switched off before
    // they are set; left on, it would end the game after kConnectSeconds.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    // Must come before Write, which does nothing until the state is Open; that call then sends
    // what was queued while connecting.
    state_ = State::Open;
    Read();
    Write();
}

void WebSocketLink::Read() {
    ws_.async_read(buffer_, [this](beast::error_code e, std::size_t n) { OnRead(e, n); });
}

void WebSocketLink::OnRead(beast::error_code error, std::size_t bytes) {
    // The server's own closing text, if it gave one, becomes the CloseText.
    if (error == websocket::error::closed) {
        const auto& reason = ws_.reason().reason;
        return Fail(reason.empty() ? std::string("the server closed the connection")
                                   : std::string(reason.data(), reason.size()));
    }
    if (error) return Fail("the connection to the server broke: " + error.message());
    const auto* data = static_cast<const std::uint8_t*>(buffer_.data().data());
    Message message;
    const Protocol::Error problem =
        ws_.got_binary() ? Protocol::Decode({data, bytes}, message) : Protocol::Error::BadLength;
    // The bytes go only after Decode has read them, and before the next read, which would
    // otherwise append its message behind them.
    buffer_.consume(bytes);
    if (problem != Protocol::Error::None)
        return Fail(std::string("the server sent a message that does not read (") +
                    Protocol::ErrorName(problem) + ")");
    inbox_.Push(message);
    Read();
}

void WebSocketLink::Send(const Message& message) {
    if (state_ == State::Closed || leaving_) return;
    outbox_.Push(message);
    Write();
}

// A stream takes one write at a time, so writing_ guards the whole operation and OnWritten calls
// back here for the next message.
void WebSocketLink::Write() {
    if (state_ != State::Open || writing_) return;
    if (outbox_.Empty()) {
        // An empty outbox is the moment to close if Close was called, and closeSent_ keeps that to
        // a single attempt.
        if (!leaving_ || closeSent_) return;
        closeSent_ = true;
        writing_ = true;
        ws_.async_close(websocket::close_code::normal, [this](beast::error_code) {
            writing_ = false;
            Fail("this client left the room");
        });
        return;
    }
    writing_ = true;
    const auto bytes = outbox_.Front();
    // The bytes must stay in place until the write completes, while a Send in the meantime may
    // grow the outbox and move its storage.
    std::copy(bytes.begin(), bytes.end(), inFlight_.begin());
    outbox_.Pop();
    ws_.async_write(asio::buffer(inFlight_.data(), bytes.size()),
                    [this](beast::error_code e, std::size_t) { OnWritten(e); });
}

void WebSocketLink::OnWritten(beast::error_code error) {
    writing_ = false;
    if (error) return Fail("the connection to the server broke: " + error.message());
    Write();
}

// While connecting, this ends the link at once and drops the queued messages. Once open, they go
// out first, so the state stays Open until later Poll or Wait calls have finished the sending and
// the close.
void WebSocketLink::Close() {
    if (state_ == State::Closed) return;
    leaving_ = true;
    if (state_ == State::Connecting) return Fail("this client left the room");
    Write();
}

// The first reason is kept: closing the socket makes pending operations fail, and their handlers
// come back here to find the state already Closed. The inbox is left alone, so messages that
// arrived earlier can still be polled.
void WebSocketLink::Fail(std::string why) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    closeText_ = std::move(why);
    outbox_.Clear();
    beast::error_code ignored;
    resolver_.cancel();
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void WebSocketLink::Run(bool block, double seconds) {
    // An io_context that ran out of work stays stopped, and would run nothing more without this.
    io_.restart();
    if (!block) {
        io_.poll();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    // A handler may only finish a write or a connecting step, so the conditions are looked at
    // again after each one.
    while (inbox_.Empty() && state_ != State::Closed) {
        if (io_.run_one_until(deadline) == 0) break;  // the time is up, or nothing is left to do
    }
}

// The network is run only when the queue is empty, and one message is handed out per call.
bool WebSocketLink::Poll(Message& out) {
    if (inbox_.Empty()) Run(false, 0.0);
    if (inbox_.Empty()) return false;
    out = inbox_.Front();
    inbox_.Pop();
    return true;
}

void WebSocketLink::Wait(double seconds) {
    if (!inbox_.Empty() || seconds <= 0.0) return;
    Run(true, seconds);
}

}  // namespace net
