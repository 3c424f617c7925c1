#include <gtest/gtest.h>

#include <cstdint>

#include "net/Outbox.h"
#include "net/Protocol.h"
#include "net/Ring.h"

namespace {

net::Message InputFor(std::uint32_t frame) {
    net::Message m;
    m.type = net::MessageType::Input;
    m.seat = 1;
    m.frame = frame;
    return m;
}

std::uint32_t FrameOfFront(const net::Outbox& outbox) {
    net::Message m;
    EXPECT_EQ(net::Protocol::Decode(outbox.Front(), m), net::Protocol::Error::None);
    return m.frame;
}

// A connection's backlog (the relay's to a client, a client's to the relay): the ring wraps around,
// then grows while wrapped, and the messages still leave in the order they came.
TEST(Outbox, KeepsOrderAcrossWrapAndGrowth) {
    net::Outbox outbox;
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

// A steady stream (a game's inputs, its messages read): once the ring has room for the backlog
// it never grows again, however often it wraps.
TEST(Ring, KeepsItsStorageOnceItHoldsTheBacklog) {
    net::Ring<net::Message> ring(4);
    std::uint32_t pushed = 0, popped = 0;
    for (; pushed < 6; ++pushed) ring.PushSlot().frame = pushed;
    const std::size_t grown = ring.Capacity();
    EXPECT_EQ(grown, 8u);
    for (int round = 0; round < 1000; ++round) {
        ring.Push(InputFor(pushed++));
        ASSERT_EQ(ring.Front().frame, popped++);
        ring.Pop();
    }
    EXPECT_EQ(ring.Capacity(), grown);
    EXPECT_EQ(ring.Size(), 6u);
    for (; popped < pushed; ++popped) {
        ASSERT_EQ(ring.Front().frame, popped);
        ring.Pop();
    }
    EXPECT_TRUE(ring.Empty());
}

}  // namespace
