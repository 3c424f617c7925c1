/*
 * Carries messages between the game and the relay over a browser WebSocket, with a fixed ring in
 * each direction. Open creates the socket and registers static callbacks that find this object
 * through their user pointer; an open event flushes the outbox, and arriving messages are decoded
 * into the inbox for Poll. Failures go through Lost, which changes the state and keeps the reason
 * but leaves the socket handle alone. Release detaches the callbacks and drops the handle.
 */
#include "app/web/BrowserRoomLink.h"

#include <emscripten/emscripten.h>

#include "engine/log/Log.h"
#include "net/Protocol.h"

namespace web {

namespace {

// The page's own server as a WebSocket address, written into `out`.
EM_JS(void, PageWebSocketServer, (char* out, int size), {
    var scheme = location.protocol == 'https:' ? 'wss://' : 'ws://';
    stringToUTF8(scheme + location.host, out, size);
});

// Schemes, a host name of at most 255 and a port.
constexpr int kServerTextSize = 300;

constexpr unsigned short kNormalClosure = 1000;

}  // namespace

// A full ring refuses the message instead of overwriting the oldest; callers that see false close
// the link.
bool BrowserRoomLink::Queue::Push(const net::Message& message) {
    if (count == kQueueLength) return false;
    // The free slot wraps past the end: with head 510 and count 3, it is 513 % 512 = 1.
    messages[(head + count) % kQueueLength] = message;
    ++count;
    return true;
}

bool BrowserRoomLink::Queue::Pop(net::Message& out) {
    if (count == 0) return false;
    out = messages[head];
    head = (head + 1) % kQueueLength;
    --count;
    return true;
}

BrowserRoomLink::~BrowserRoomLink() { Release(); }

std::string BrowserRoomLink::PageServer() {
    std::array<char, kServerTextSize> text{};
    PageWebSocketServer(text.data(), static_cast<int>(text.size()));
    return text.data();
}

void BrowserRoomLink::Open(std::string_view path) {
    // The old socket goes first, so its callbacks cannot touch the fresh queues.
    Release();
    inbox_ = {};
    outbox_ = {};
    // Lost ignores a new reason while an old one stands on a closed link, so without this a failed
    // reopening would still show the previous text.
    closeText_.clear();
    const std::string url = PageServer().append(path);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    // Only a pointer is stored, so url has to live until the socket has been created.
    attributes.url = url.c_str();
    attributes.protocols = nullptr;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) return Lost("The browser could not open a connection to the server.");
    socket_ = socket;
    state_ = State::Connecting;
    emscripten_websocket_set_onopen_callback(socket_, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket_, this, OnMessage);
    emscripten_websocket_set_onerror_callback(socket_, this, OnError);
    emscripten_websocket_set_onclose_callback(socket_, this, OnClose);
    engine::Log::Info("[Online] Connecting to ", url);
}

void BrowserRoomLink::Send(const net::Message& message) {
    // Once the link is closed, neither branch applies and the message is dropped silently.
    if (state_ == State::Open) {
        if (!SendNow(message)) Lost("The connection to the server failed.");
    } else if (state_ == State::Connecting && !outbox_.Push(message)) {
        Lost("The server did not answer.");
    }
}

// Does not look at the state, so messages that arrived before a loss can still be read after it,
// until the next Open empties the inbox.
bool BrowserRoomLink::Poll(net::Message& out) { return inbox_.Pop(out); }

void BrowserRoomLink::Close() {
    if (socket_ > 0 && state_ == State::Open)
        emscripten_websocket_close(socket_, kNormalClosure, "left");
    // If the link was already lost for another reason, that text stays.
    Lost("You left the room.");
    Release();
}

bool BrowserRoomLink::SendNow(const net::Message& message) {
    net::Protocol::Buffer bytes;
    const std::size_t size = net::Protocol::Encode(message, bytes);
    return emscripten_websocket_send_binary(socket_, bytes.data(), static_cast<uint32_t>(size)) ==
           EMSCRIPTEN_RESULT_SUCCESS;
}

// Leaves state_ and closeText_ as they are, so the reason can still be read afterwards. Zeroing
// the handle makes a second call do nothing.
void BrowserRoomLink::Release() {
    if (socket_ <= 0) return;
    // The browser's callbacks must not reach this object any more.
    emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
    emscripten_websocket_delete(socket_);
    socket_ = 0;
}

EM_BOOL BrowserRoomLink::OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    static_cast<BrowserRoomLink*>(self)->Opened();
    return EM_TRUE;
}

EM_BOOL BrowserRoomLink::OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
    static_cast<BrowserRoomLink*>(self)->Arrived(*event);
    return EM_TRUE;
}

EM_BOOL BrowserRoomLink::OnError(int, const EmscriptenWebSocketErrorEvent*, void* self) {
    static_cast<BrowserRoomLink*>(self)->Lost("The connection to the server failed.");
    return EM_TRUE;
}

EM_BOOL BrowserRoomLink::OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
    // The relay's close frame says why in words; a close without them is a lost connection.
    static_cast<BrowserRoomLink*>(self)->Lost(event->reason[0] != '\0'
                                                  ? std::string_view(event->reason)
                                                  : std::string_view("The connection was lost."));
    return EM_TRUE;
}

void BrowserRoomLink::Opened() {
    // An overflowing outbox may have closed the link while it was connecting; a late open event
    // must not revive it.
    if (state_ != State::Connecting) return;
    state_ = State::Open;
    net::Message queued;
    // Oldest first, and before the game can send again, so the order of sending is kept across the
    // opening.
    while (outbox_.Pop(queued))
        if (!SendNow(queued)) return Lost("The connection to the server failed.");
}

void BrowserRoomLink::Arrived(const EmscriptenWebSocketMessageEvent& event) {
    // Lost leaves the callbacks registered, so messages can still come in after a failure; they
    // are dropped here.
    if (state_ == State::Closed) return;
    net::Message message;
    // A text frame is never decoded; it is treated as a message of bad length.
    const net::Protocol::Error error =
        event.isText ? net::Protocol::Error::BadLength
                     : net::Protocol::Decode({event.data, event.numBytes}, message);
    if (error != net::Protocol::Error::None) {
        engine::Log::Warning("[Online] A message from the server could not be read (",
                             net::Protocol::ErrorName(error), ")");
        Lost("A message from the server could not be read.");
    } else if (!inbox_.Push(message)) {
        Lost("The game fell too far behind the server.");
    }
    // The link was not closed on entry, so being closed here means this message caused it. The
    // close call needs the handle, which Release then zeroes.
    if (state_ == State::Closed) {
        emscripten_websocket_close(socket_, kNormalClosure, "");
        Release();
    }
}

void BrowserRoomLink::Lost(std::string_view why) {
    // Both tests are needed: a link that has just been reset may be Closed with no text, and a
    // failed Open must still record its reason. When an error event is followed by a close event,
    // the error's text is the one kept.
    if (state_ == State::Closed && !closeText_.empty()) return;
    state_ = State::Closed;
    closeText_.assign(why);
    engine::Log::Info("[Online] Connection closed: ", closeText_);
}

}  // namespace web
