#include <gtest/gtest.h>

#include <cstdint>

#include "net/Protocol.h"
#include "server/Outbox.h"

namespace {

net::Message InputFor(std::uint32_t frame) {
    net::Message m;
    m.type = net::MessageType::Input;
    m.seat = 1;
    m.frame = frame;
    return m;
}

std::uint32_t FrameOfFront(const server::Outbox& outbox) {
    net::Message m;
    EXPECT_EQ(net::Protocol::Decode(outbox.Front(), m), net::Protocol::Error::None);
    return m.frame;
}

// A relay connection's backlog: the ring wraps around, then grows while wrapped, and the
// messages still leave in the order they came.
TEST(Outbox, KeepsOrderAcrossWrapAndGrowth) {
    server::Outbox outbox;
    std::uint32_t pushed = 0, popped = 0;
    for (; pushed < 10; ++pushed) outbox.Push(InputFor(pushed));
    for (; popped < 8; ++popped) {
        ASSERT_EQ(FrameOfFront(outbox), popped);
        outbox.Pop();
    }
    for (; pushed < 100; ++pushed) outbox.Push(InputFor(pushed));  // wraps, then grows
    EXPECT_EQ(outbox.Size(), 92u);
    for (; popped < 100; ++popped) {
        ASSERT_EQ(FrameOfFront(outbox), popped);
        outbox.Pop();
    }
    EXPECT_TRUE(outbox.Empty());
    outbox.Push(InputFor(7));
    outbox.Clear();
    EXPECT_TRUE(outbox.Empty());
}

}  // namespace
