#pragma once

#include <string_view>

#include "net/Message.h"

namespace play {

// The way from one client to the relay's room, whole messages each way. Each platform has its
// own (a WebSocket on the native build, the browser's WebSocket on the web); tests use one in
// memory. Nothing here blocks: Send queues a message (encoded with net::Protocol) for the
// relay, Poll hands over the next message that arrived and was read with net::Protocol's checks.
// A link that cannot connect, is closed by the relay or gets bytes that do not read as a
// message is Closed, with a line saying why; messages that arrived before that still come out
// of Poll first (the relay's Refused or End).
class RoomLink {
  public:
    enum class State { Connecting, Open, Closed };

    virtual ~RoomLink() = default;

    virtual State GetState() const = 0;
    // Once Closed: why, in words for the player ("connection refused", the relay's close reason).
    virtual std::string_view CloseText() const = 0;

    // Queued while connecting and sent once open; dropped once closed.
    virtual void Send(const net::Message& message) = 0;
    // The next message from the relay; false when none is waiting.
    virtual bool Poll(net::Message& out) = 0;
    // This client leaves: what was queued is sent first, then the connection closes.
    virtual void Close() = 0;
};

}  // namespace play
