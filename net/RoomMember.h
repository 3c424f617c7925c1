#pragma once

#include "net/Message.h"

namespace net {

// One client as a room sees it: something to send messages to and to close. The relay's
// connections are members; tests use plain recorders.
class RoomMember {
  public:
    virtual ~RoomMember() = default;
    virtual void Send(const Message& message) = 0;
    // Sends the refusal or the end, then closes; the room has let go of the member already.
    virtual void Close(Reason reason) = 0;
};

}  // namespace net
