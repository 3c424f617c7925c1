#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/Message.h"
#include "net/Protocol.h"

namespace server {

// The messages waiting to go out on one connection, encoded, first in first out, in a ring that
// keeps its storage: once it has grown to the connection's usual backlog, queueing a message
// allocates nothing. It grows (doubling) rather than drop anything.
class Outbox {
  public:
    Outbox();

    void Push(const net::Message& message);
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    // The oldest message's bytes, valid until the next Push or Pop.
    std::span<const std::uint8_t> Front() const;
    void Pop();
    void Clear() { head_ = count_ = 0; }

  private:
    struct Entry {
        net::Protocol::Buffer bytes;
        std::size_t size = 0;
    };
    static constexpr std::size_t kFirstCapacity = 16;

    void Grow();

    std::vector<Entry> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace server
