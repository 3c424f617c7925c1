/*
 * Checks the wire format of the messages by encoding samples, decoding them and damaging their
 * bytes. Sample builds a message of a given type and Bytes encodes it; the tests then read it back
 * whole, cut it short at each length or alter single bytes. A refused message must leave the
 * output as it was and map to the reason given to the other side. Room codes are checked on their
 * own at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/Protocol.h"

namespace {

using net::Message;
using net::MessageType;
using net::Protocol;

// Sets just the fields its type carries and leaves the rest at their defaults. The round trip
// compares whole messages, so a field set here but not sent for that type would make it fail.
Message Sample(MessageType type) {
    Message m;
    m.type = type;
    switch (type) {
        case MessageType::RoomCreated:
            std::memcpy(m.code.data(), "0123456789ABC", net::kRoomCodeLength);
            m.seat = 0;
            m.players = 3;
            break;
        case MessageType::Joined:
            m.seat = 2;
            m.players = 4;
            break;
        case MessageType::Seats:
            // One bit for each seat, the lowest for seat 0: here seats 0, 1 and 3 are taken and
            // seat 2 is free.
            m.taken = 0b1011;
            m.players = 4;
            break;
        case MessageType::Refused:
            m.reason = net::Reason::RoomFull;
            break;
        case MessageType::End:
            m.reason = net::Reason::HashMismatch;
            break;
        case MessageType::Start:
            m.players = 2;
            m.frame = 3;
            break;
        case MessageType::SeatReplaced:
            m.seat = 1;
            // Too large for 16 bits: a frame cut to two bytes would read back as 4464.
            m.frame = 70000;
            break;
        case MessageType::Input:
            m.seat = 3;
            // Four different bytes, so that a wrong byte order cannot pass unnoticed.
            m.frame = 0x01020304;
            // The stick values are the two ends of the accepted range; -128 is refused.
            m.input = {-127, 127, 0x85};
            break;
        case MessageType::Hash:
            m.frame = 600;
            m.hash = 0xfedcba9876543210ull;
            break;
        case MessageType::Ping:
        case MessageType::Pong:
            m.time = 0xdeadbeef;
            break;
    }
    return m;
}

// Encode fills a fixed buffer and returns how much it used; only that part is copied, so the
// vector's size is the message's true length.
std::vector<std::uint8_t> Bytes(const Message& m) {
    Protocol::Buffer buffer{};
    const std::size_t size = Protocol::Encode(m, buffer);
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)};
}

// Kept by hand: a new message type needs an entry here and a case in Sample to be covered.
const MessageType kEveryType[] = {
    MessageType::RoomCreated, MessageType::Joined, MessageType::Refused,      MessageType::Start,
    MessageType::Input,       MessageType::Hash,   MessageType::SeatReplaced, MessageType::End,
    MessageType::Ping,        MessageType::Pong,   MessageType::Seats};

TEST(Protocol, EveryTypeReadsBackAsWrittenAndEveryCutIsRefused) {
    for (MessageType type : kEveryType) {
        const Message sent = Sample(type);
        const std::vector<std::uint8_t> bytes = Bytes(sent);
        Message got;
        ASSERT_EQ(Protocol::Decode(bytes, got), Protocol::Error::None) << int(type);
        EXPECT_EQ(got, sent) << int(type);
        // Runs from no bytes up to one short of the whole, so cuts inside the header and inside
        // the payload are both tried.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            Message untouched;
            EXPECT_EQ(Protocol::Decode({bytes.data(), cut}, untouched), Protocol::Error::Truncated)
                << int(type) << " cut to " << cut;
            EXPECT_EQ(untouched, Message{});
        }
    }
}

TEST(Protocol, HeaderIsVersionTypeAndLittleEndianLength) {
    const std::vector<std::uint8_t> bytes = Bytes(Sample(MessageType::Input));
    // The payload is one byte of seat, four of frame and three of input.
    ASSERT_EQ(bytes.size(), Protocol::kHeaderBytes + 8);
    EXPECT_EQ(bytes[0], Protocol::kVersion);
    EXPECT_EQ(bytes[1], static_cast<std::uint8_t>(MessageType::Input));
    EXPECT_EQ(bytes[2], 8);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 3);     // seat
    EXPECT_EQ(bytes[5], 0x04);  // frame, lowest byte first
    EXPECT_EQ(bytes[8], 0x01);
}

TEST(Protocol, BadMessagesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> input = Bytes(Sample(MessageType::Input));
    // Changes one byte of a valid Input, so each case breaks a single rule and the error can be
    // pinned to it.
    auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = input;
        b[at] = value;
        return b;
    };
    std::vector<std::uint8_t> longer = input;
    longer.push_back(0);
    std::vector<std::uint8_t> badCode = Bytes(Sample(MessageType::RoomCreated));
    badCode[4] = 'I';  // not in the alphabet of codes
    std::vector<std::uint8_t> fifthSeat = Bytes(Sample(MessageType::Seats));
    // Bit 4 would be a fifth seat, while seats run from 0 to 3.
    fifthSeat[4] = 0b10001;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Protocol::Error error;
        net::Reason reason;
    };
    // The declared length is checked against the type before the bytes present are counted: 0xff
    // in the high byte declares 65288 bytes, yet the answer is BadLength and not Truncated.
    const Case cases[] = {
        {"empty", {}, Protocol::Error::Truncated, net::Reason::Malformed},
        {"huge", std::vector<std::uint8_t>(70000, 1), Protocol::Error::TooLarge,
         net::Reason::TooLarge},
        {"wrong version", with(0, 2), Protocol::Error::WrongVersion, net::Reason::WrongVersion},
        {"unknown type", with(1, 99), Protocol::Error::UnknownType, net::Reason::Malformed},
        {"length of another type", with(2, 7), Protocol::Error::BadLength, net::Reason::Malformed},
        {"huge declared length", with(3, 0xff), Protocol::Error::BadLength, net::Reason::Malformed},
        {"bytes after the payload", longer, Protocol::Error::BadLength, net::Reason::Malformed},
        {"seat 4", with(4, 4), Protocol::Error::BadField, net::Reason::Malformed},
        {"stick -128", with(9, 0x80), Protocol::Error::BadField, net::Reason::Malformed},
        {"code letter", badCode, Protocol::Error::BadField, net::Reason::Malformed},
        {"a fifth seat taken", fifthSeat, Protocol::Error::BadField, net::Reason::Malformed},
    };
    for (const Case& c : cases) {
        Message untouched;
        const Protocol::Error error = Protocol::Decode(c.bytes, untouched);
        EXPECT_EQ(error, c.error) << c.what << ": " << Protocol::ErrorName(error);
        EXPECT_EQ(Protocol::ReasonFor(error), c.reason) << c.what;
        // A caller may keep using its message after a refusal, since no half-read fields are left
        // in it.
        EXPECT_EQ(untouched, Message{}) << c.what;
    }
}

TEST(Protocol, RoomCodesAreThirteenSymbolsOfTheAlphabet) {
    EXPECT_TRUE(net::IsRoomCode("0123456789ABC"));
    EXPECT_TRUE(net::IsRoomCode("ZZZZZZZZZZZZZ"));
    EXPECT_FALSE(net::IsRoomCode("0123456789AB"));
    EXPECT_FALSE(net::IsRoomCode("0123456789ABCD"));
    EXPECT_FALSE(net::IsRoomCode("0123456789abc"));
    // The slash comes right before '0' in ASCII, so it catches a range check that is off by one.
    EXPECT_FALSE(net::IsRoomCode("012345678/ABC"));
    EXPECT_FALSE(net::IsRoomCode("O123456789ABC"));
}

}  // namespace
