#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Message.h"

namespace net {

// The binary form of a Message: header (version, type, payload length in 16-bit little-endian)
// then the payload, all integers little-endian. Reading checks everything before it trusts
// anything: the size against the header, the header's length against the type's own, the
// version, the type and every field's range. Nothing here allocates.
class Protocol {
  public:
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::size_t kHeaderBytes = 4;
    // The largest message of any type; a relay refuses anything larger unread.
    static constexpr std::size_t kMaxMessageBytes = 32;
    using Buffer = std::array<std::uint8_t, kMaxMessageBytes>;

    enum class Error {
        None,
        Truncated,     // shorter than its header says, or than a header
        TooLarge,      // longer than any message
        WrongVersion,  // another protocol version
        UnknownType,
        BadLength,  // the header's length is not the one of its type
        BadField,   // a seat, a count, a code or a reason out of range
    };

    // Writes the message into `out`; the number of bytes written.
    static std::size_t Encode(const Message& message, Buffer& out);
    // Reads one whole message; on an error `out` is left as it was.
    static Error Decode(std::span<const std::uint8_t> bytes, Message& out);

    // The reason a relay gives when it closes a connection for this error.
    static Reason ReasonFor(Error error);
    static const char* ErrorName(Error error);
};

}  // namespace net
