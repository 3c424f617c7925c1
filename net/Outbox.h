#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Message.h"
#include "net/Protocol.h"
#include "net/Ring.h"

namespace net {

// The messages waiting to go out on one connection (the relay's to a client, a client's to the
// relay), encoded, first in first out, in a ring that keeps its storage: once it has grown to
// the connection's usual backlog, queueing a message allocates nothing.
class Outbox {
  public:
    void Push(const Message& message);
    bool Empty() const { return ring_.Empty(); }
    std::size_t Size() const { return ring_.Size(); }
    std::size_t Capacity() const { return ring_.Capacity(); }
    // The oldest message's bytes, valid until the next Push or Pop: a write that takes longer
    // copies them out first.
    std::span<const std::uint8_t> Front() const;
    void Pop() { ring_.Pop(); }
    void Clear() { ring_.Clear(); }

  private:
    struct Entry {
        Protocol::Buffer bytes;
        std::size_t size = 0;
    };
    static constexpr std::size_t kFirstCapacity = 16;

    Ring<Entry> ring_{kFirstCapacity};
};

}  // namespace net
