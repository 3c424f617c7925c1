/*
 * Carries one client from its first HTTP request to the end of its connection. Start reads the
 * request; OnRequest answers it with a file or picture, accepts it as a WebSocket here, or passes
 * its socket to the thread that owns the room, where Upgrade goes on. Once accepted, EnterRoom
 * seats the client, then Read and OnRead take turns on incoming messages while Send queues
 * outgoing ones for Write and OnWritten to send one by one. Pending operations hold a shared_ptr
 * to the connection, so it lives as long as one of them is outstanding.
 */
#include "server/Connection.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "server/RelayServer.h"
#include "server/RoomLinkQr.h"

namespace server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// "/new?players=3" -> 3; "/new" -> 2.
int PlayersAsked(std::string_view target) {
    // The parameter is found anywhere in the target, but its value must be the one digit that ends
    // it: "players=12" and "players=3&x=1" both give 0.
    const std::size_t at = target.find("players=");
    if (at == std::string_view::npos) return 2;
    const std::string_view value = target.substr(at + 8);
    if (value.size() != 1 || value[0] < '0' || value[0] > '9') return 0;
    return value[0] - '0';
}

// The view points into the request itself, so it lasts only until the request is changed or moved.
std::string_view Target(const http::request<http::string_body>& request) {
    const auto target = request.target();
    return {target.data(), target.size()};
}

// These two reasons are told to the client as an End message; Close sends the others as Refused.
bool IsEnd(net::Reason reason) {
    return reason == net::Reason::HashMismatch || reason == net::Reason::Silent;
}

}  // namespace

Connection::Connection(boost::asio::ip::tcp::socket socket, RelayServer& server)
    : server_(server), stream_(std::move(socket)) {}

void Connection::Start() {
    // Set once for the whole HTTP part: the ten seconds cover reading the request and writing an
    // answer, until Accept lifts the limit.
    stream_.expires_after(std::chrono::seconds(10));
    request_ = {};
    http::async_read(stream_, buffer_, request_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         self->OnRequest(error);
                     });
}

void Connection::OnRequest(beast::error_code error) {
    // Returning drops the last shared_ptr, which destroys the connection and closes its socket.
    if (error) return;
    if (!websocket::is_upgrade(request_)) return ServeFile();
    // A joiner belongs on the thread that owns its room.
    const std::string_view target = Target(request_);
    // Drops the leading slash to leave the code; an empty target is kept whole, since substr(1) on
    // it would throw.
    RelayServer& owner = server_.OwnerOf(target.substr(target.empty() ? 0 : 1));
    // A new room can be made on the thread that accepted the client, because its lobby takes only
    // codes that thread owns.
    if (&owner == &server_ || target.starts_with("/new")) return Accept();
    auto& socket = stream_.socket();
    // Read before the release, as a socket that has given up its handle has no local endpoint to
    // ask.
    const auto protocol = socket.local_endpoint().protocol();
    beast::error_code released;
    const auto handle = socket.release(released);
    if (!released) owner.Adopt(handle, protocol, std::move(request_));
}

void Connection::Upgrade(http::request<http::string_body> request) {
    request_ = std::move(request);
    Accept();
}

void Connection::ServeFile() {
    const std::string_view target = Target(request_);
    const bool get = request_.method() == http::verb::get;
    // The prefix decides alone: a malformed picture request gets "Not found" and is never looked
    // up among the site's files.
    if (target.starts_with(RoomLinkQr::kPrefix)) {
        // A missing Host header reads as an empty string, which IsHost refuses, so no picture is
        // drawn.
        const auto host = request_[http::field::host];
        const auto asked = RoomLinkQr::RequestOf(target);
        const auto image =
            get && asked ? RoomLinkQr::Svg({host.data(), host.size()}, *asked) : std::nullopt;
        return Respond(image, "image/svg+xml");
    }
    const auto file = server_.Site() && get ? server_.Site()->Resolve(target) : std::nullopt;
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file || !in.is_open()) return Respond(std::nullopt, {});
    Respond(std::string(std::istreambuf_iterator<char>(in), {}), SiteFiles::ContentType(*file));
}

void Connection::Respond(std::optional<std::string> body, std::string_view type) {
    // async_write only refers to the response, so the handler shares ownership of it until the
    // last byte is out.
    auto response = std::make_shared<http::response<http::string_body>>();
    response->version(request_.version());
    response->keep_alive(false);
    if (body) {
        response->result(http::status::ok);
        response->set(http::field::content_type, beast::string_view(type.data(), type.size()));
        response->body() = std::move(*body);
    } else {
        response->result(http::status::not_found);
        response->set(http::field::content_type, "text/plain");
        response->body() = "Not found\n";
    }
    // Must come after the body is set, because it derives Content-Length from it.
    response->prepare_payload();
    http::async_write(
        stream_, *response, [self = shared_from_this(), response](beast::error_code, std::size_t) {
            // Tells the client that the answer is complete; no further request is read on this
            // connection.
            beast::error_code ignored;
            self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        });
}

void Connection::Accept() {
    // The WebSocket layer keeps its own timeouts from here on, and the stream's older deadline
    // would otherwise cut the session off.
    stream_.expires_never();
    // stream_ is moved from here and must not be used again; the socket is now reached through
    // ws_.
    ws_.emplace(std::move(stream_));
    ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_->read_message_max(kReadLimit);
    ws_->binary(true);
    beast::error_code ignored;
    // Sends small messages at once instead of gathering them; if the option can't be set, the
    // connection still works.
    ws_->next_layer().socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    ws_->async_accept(request_, [self = shared_from_this()](beast::error_code error) {
        if (error) return;
        self->EnterRoom();
        self->Read();
    });
}

void Connection::EnterRoom() {
    const std::string_view target = Target(request_);
    net::Reason refusal = net::Reason::None;
    const bool create = target == "/new" || target.starts_with("/new?");
    net::Room* room = nullptr;
    if (create) {
        room = server_.Lobby().Create(PlayersAsked(target), refusal);
    } else {
        room = server_.Lobby().Find(target.substr(target.empty() ? 0 : 1));
        if (!room) refusal = net::Reason::UnknownRoom;
    }
    const int seat = room ? room->Join(this, refusal) : -1;
    // room_ is still null here, so Close has no seat to give up and only sends the refusal.
    if (seat < 0) return Close(refusal);
    room_ = room;
    net::Message welcome;
    welcome.type = create ? net::MessageType::RoomCreated : net::MessageType::Joined;
    welcome.code = room->Code();
    welcome.seat = static_cast<std::uint8_t>(seat);
    welcome.players = static_cast<std::uint8_t>(room->Players());
    // The welcome is queued before the room announces seats or starts, so the client learns its
    // code and seat first.
    Send(welcome);
    room->AnnounceSeats();
    room->StartIfFull(server_.Now());
}

void Connection::Read() {
    ws_->async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t n) {
        self->OnRead(error, n);
    });
}

void Connection::OnRead(beast::error_code error, std::size_t bytes) {
    if (error) return LeaveRoom();  // gone, or more than the WebSocket reads (closed with 1009)
    // Nothing more is read once closing; async_close itself reads on to the client's close frame.
    if (closing_) return;
    const auto* data = static_cast<const std::uint8_t*>(buffer_.data().data());
    net::Message message;
    // A text message is treated as one of bad length, without being decoded.
    const net::Protocol::Error problem = ws_->got_binary()
                                             ? net::Protocol::Decode({data, bytes}, message)
                                             : net::Protocol::Error::BadLength;
    buffer_.consume(bytes);
    const double now = server_.Now();
    net::Reason reason = net::Protocol::ReasonFor(problem);
    // Only a well-formed message costs a token, and one without a token never reaches the room.
    if (problem == net::Protocol::Error::None && !TakeToken(now)) reason = net::Reason::TooFast;
    // Without a room the message is dropped and reading goes on.
    if (reason == net::Reason::None && room_ && !room_->Receive(this, message, now, reason))
        room_ = nullptr;  // the room let go of this member
    if (reason != net::Reason::None) return Close(reason);
    Read();
}

bool Connection::TakeToken(double now) {
    // Tokens come back with time up to the burst: an empty bucket holds 120 after half a second,
    // and 240 after one second or ten. The cap also covers the first call, where tokensAt_ is
    // still 0.
    tokens_ = std::min(kBurst, tokens_ + (now - tokensAt_) * kMessagesPerSecond);
    tokensAt_ = now;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

void Connection::Send(const net::Message& message) {
    if (closing_ || !ws_) return;
    outbox_.Push(message);
    Write();
}

void Connection::Close(net::Reason reason) {
    if (closing_ || !ws_) return;
    LeaveRoom();
    net::Message last;
    last.type = IsEnd(reason) ? net::MessageType::End : net::MessageType::Refused;
    last.reason = reason;
    // Must be sent before closing_ is set, because Send drops everything after that.
    Send(last);
    closing_ = true;
    closeReason_ = reason;
    Write();
}

void Connection::LeaveRoom() {
    if (!room_) return;
    net::Room* room = room_;
    // Cleared before the call, so that if Leave leads back into this connection there is no room
    // to leave twice.
    room_ = nullptr;
    room->Leave(this);
}

void Connection::Write() {
    if (writing_) return;
    if (outbox_.Empty()) {
        // The close frame waits until the outbox is empty, so the message naming the reason goes
        // out ahead of it.
        if (!closing_) return;
        // Never cleared after this, which keeps the close from being started twice.
        writing_ = true;
        // A close frame carries at most 125 bytes, 2 of them the code; 120 bytes of text stay
        // within the 123 left.
        const std::string_view text = net::ReasonText(closeReason_).substr(0, 120);
        websocket::close_reason why(websocket::close_code::policy_error,
                                    beast::string_view(text.data(), text.size()));
        ws_->async_close(why, [self = shared_from_this()](beast::error_code) {});
        return;
    }
    writing_ = true;
    const auto bytes = outbox_.Front();
    // Copied out because the bytes must stay put during the write, while Send may add to the
    // outbox. The span's size is still good after Pop.
    std::copy(bytes.begin(), bytes.end(), inFlight_.begin());
    outbox_.Pop();
    ws_->async_write(boost::asio::buffer(inFlight_.data(), bytes.size()),
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         self->OnWritten(error);
                     });
}

void Connection::OnWritten(beast::error_code error) {
    writing_ = false;
    if (error) {
        outbox_.Clear();
        closing_ = true;
        // After a failed write no close frame is tried; the seat is given up at once.
        return LeaveRoom();
    }
    Write();
}

}  // namespace server
