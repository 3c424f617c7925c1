#pragma once

#include <emscripten/websocket.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "net/Message.h"
#include "play/RoomLink.h"

namespace web {

// The browser's WebSocket to the relay the page was loaded from (same host and port; wss:// on
// an https page). The browser delivers what arrives between frames; it is read with the
// protocol's checks at once and waits here until the game polls it. Only opening allocates; a
// frame's sends and polls do not.
class BrowserRoomLink : public play::RoomLink {
  public:
    // Messages waiting either way, at most; a relay that sends more than the game takes closes
    // the link.
    static constexpr std::size_t kQueueLength = 512;

    BrowserRoomLink() = default;
    ~BrowserRoomLink() override;
    BrowserRoomLink(const BrowserRoomLink&) = delete;
    BrowserRoomLink& operator=(const BrowserRoomLink&) = delete;

    // Connects to `path` of the page's own server ("/new?players=3", "/CODE"), dropping any
    // connection before.
    void Open(std::string_view path);

    State GetState() const override { return state_; }
    std::string_view CloseText() const override { return closeText_; }
    void Send(const net::Message& message) override;
    bool Poll(net::Message& out) override;
    void Close() override;

    // "ws://host:port" or "wss://host:port" of the page.
    static std::string PageServer();

  private:
    // A ring of messages, oldest first.
    struct Queue {
        std::array<net::Message, kQueueLength> messages{};
        std::size_t head = 0;
        std::size_t count = 0;
        bool Push(const net::Message& message);
        bool Pop(net::Message& out);
    };

    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self);
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* self);
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* self);
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* self);
    void Opened();
    void Arrived(const EmscriptenWebSocketMessageEvent& event);
    bool SendNow(const net::Message& message);
    // The link is closed from here on, for `why` (the first reason given sticks).
    void Lost(std::string_view why);
    void Release();

    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    State state_ = State::Closed;
    std::string closeText_;
    Queue inbox_;
    Queue outbox_;  // sent while connecting
};

}  // namespace web
