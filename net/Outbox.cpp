/*
 * Encodes each message straight into its ring slot and hands out the oldest without a copy.
 */
#include "net/Outbox.h"

namespace net {

void Outbox::Push(const Message& message) {
    Entry& entry = ring_.PushSlot();
    // A reused slot may still hold a longer message's bytes; size marks where this one ends.
    entry.size = Protocol::Encode(message, entry.bytes);
}

std::span<const std::uint8_t> Outbox::Front() const {
    const Entry& entry = ring_.Front();
    return {entry.bytes.data(), entry.size};
}

}  // namespace net
