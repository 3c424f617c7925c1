// The online protocol's message reader: the bytes are one WebSocket message as the relay and the
// clients receive it.
//
// What must hold besides no crash or undefined behaviour: a message that reads is in the one
// form the writer gives it (written again, it is the same bytes), and one that does not read
// leaves the message untouched and maps to a refusal reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/Protocol.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "message fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::Message message;
    const net::Protocol::Error error = net::Protocol::Decode({data, size}, message);
    if (error != net::Protocol::Error::None) {
        if (!(message == net::Message{})) Fail("a refused message changed the output");
        if (net::Protocol::ReasonFor(error) == net::Reason::None) Fail("a refusal without reason");
        return 0;
    }
    net::Protocol::Buffer again{};
    const std::size_t written = net::Protocol::Encode(message, again);
    if (written != size || std::memcmp(again.data(), data, size) != 0)
        Fail("a message read back is not written as the same bytes");
    return 0;
}
