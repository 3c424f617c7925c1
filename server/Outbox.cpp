/*
 * Messages are encoded as they are queued; the count_ entries from head_ on, wrapping at the end,
 * are the queue. Front and Pop need it not to be empty.
 */
#include "server/Outbox.h"

namespace server {

Outbox::Outbox() : ring_(kFirstCapacity) {}

void Outbox::Push(const net::Message& message) {
    if (count_ == ring_.size()) Grow();
    Entry& entry = ring_[(head_ + count_) % ring_.size()];
    entry.size = net::Protocol::Encode(message, entry.bytes);
    ++count_;
}

std::span<const std::uint8_t> Outbox::Front() const {
    const Entry& entry = ring_[head_];
    return {entry.bytes.data(), entry.size};
}

void Outbox::Pop() {
    head_ = (head_ + 1) % ring_.size();
    --count_;
}

void Outbox::Grow() {
    std::vector<Entry> bigger(ring_.size() * 2);
    // Unwraps the queue: with 16 entries and head_ at 5, slots 5 to 15 and then 0 to 4 become 0 to
    // 15.
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(bigger);
    head_ = 0;
}

}  // namespace server
