/*
 * Turns a Message into bytes and back. PayloadBytes is what both directions rest on: Encode writes
 * its size into the header, and Decode holds the received header against it before reading on.
 * WritePayload and ReadPayload must handle the same fields in the same order, and add up to that
 * size, because Writer and Reader check no bounds. A new message type therefore needs a case in
 * all three.
 */
#include "net/Protocol.h"

namespace net {

namespace {

// Bounds seats to 0..3, player counts to 1..4 and the mask of taken seats to four bits.
constexpr std::uint8_t kMaxSeats = 4;

// The payload size of each type; 0 for a type that does not exist.
std::size_t PayloadBytes(std::uint8_t type) {
    switch (static_cast<MessageType>(type)) {
        case MessageType::RoomCreated:
            // 13 for the code, one for the seat and one for the players: 15, the longest payload.
            return kRoomCodeLength + 2;
        case MessageType::Joined:
        case MessageType::Seats:
            return 2;
        case MessageType::Refused:
        case MessageType::End:
            return 1;
        case MessageType::Start:
        case MessageType::SeatReplaced:
            return 5;
        case MessageType::Input:
            // Seat 1, frame 4, stick 2, buttons 1.
            return 8;
        case MessageType::Hash:
            return 12;
        case MessageType::Ping:
        case MessageType::Pong:
            return 4;
    }
    return 0;
}

// Appends at a running position, lowest byte first whatever the machine's own order: U32 of
// 0x01020304 goes out as 04 03 02 01. The caller must stay within the buffer.
class Writer {
  public:
    explicit Writer(Protocol::Buffer& out) : out_(out) {}
    void U8(std::uint8_t v) { out_[at_++] = v; }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::size_t Size() const { return at_; }

  private:
    Protocol::Buffer& out_;
    std::size_t at_ = 0;
};

// The counterpart of Writer: each read moves the position on, so the order of calls decides which
// bytes a field gets. It must be given a span whose length has been checked.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t U8() { return bytes_[at_++]; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        // Widened before the shift: a byte alone would be promoted to int, where 128 or more
        // shifted by 24 reaches the sign bit. U64 needs it more, as it shifts by up to 56.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
        return v;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool IsSeat(std::uint8_t seat) { return seat < kMaxSeats; }
bool IsPlayerCount(std::uint8_t players) { return players >= 1 && players <= kMaxSeats; }
bool IsReason(std::uint8_t reason) { return reason <= static_cast<std::uint8_t>(Reason::Silent); }

void WritePayload(const Message& m, Writer& w) {
    switch (m.type) {
        case MessageType::RoomCreated:
            // The code goes out as its 13 characters, with no length or end mark, since its size
            // is fixed.
            for (char c : m.code) w.U8(static_cast<std::uint8_t>(c));
            w.U8(m.seat);
            w.U8(m.players);
            break;
        case MessageType::Joined:
            w.U8(m.seat);
            w.U8(m.players);
            break;
        case MessageType::Seats:
            w.U8(m.taken);
            w.U8(m.players);
            break;
        case MessageType::Refused:
        case MessageType::End:
            w.U8(static_cast<std::uint8_t>(m.reason));
            break;
        case MessageType::Start:
            w.U8(m.players);
            w.U32(m.frame);
            break;
        case MessageType::SeatReplaced:
            w.U8(m.seat);
            w.U32(m.frame);
            break;
        case MessageType::Input:
            w.U8(m.seat);
            w.U32(m.frame);
            // The cast keeps the bits: -1 travels as 255 and is read back as -1.
            w.U8(static_cast<std::uint8_t>(m.input.stickX));
            w.U8(static_cast<std::uint8_t>(m.input.stickY));
            w.U8(m.input.buttons);
            break;
        case MessageType::Hash:
            w.U32(m.frame);
            w.U64(m.hash);
            break;
        case MessageType::Ping:
        case MessageType::Pong:
            w.U32(m.time);
            break;
    }
}

// Reads the payload of a type whose size has been checked; false for a field out of range.
bool ReadPayload(Reader& r, Message& m) {
    switch (m.type) {
        case MessageType::RoomCreated: {
            for (char& c : m.code) c = static_cast<char>(r.U8());
            m.seat = r.U8();
            m.players = r.U8();
            return IsRoomCode({m.code.data(), m.code.size()}) && IsSeat(m.seat) &&
                   IsPlayerCount(m.players);
        }
        case MessageType::Joined:
            m.seat = r.U8();
            m.players = r.U8();
            return IsSeat(m.seat) && IsPlayerCount(m.players);
        case MessageType::Seats:
            m.taken = r.U8();
            m.players = r.U8();
            // The mask must be below 16: 11 (binary 1011) means seats 0, 1 and 3, while 16 would
            // name a fifth seat.
            return m.taken < (1u << kMaxSeats) && IsPlayerCount(m.players);
        case MessageType::Refused:
        case MessageType::End: {
            const std::uint8_t reason = r.U8();
            // Casting before the check is well defined because the enum has a fixed underlying
            // type; the raw byte is what gets tested.
            m.reason = static_cast<Reason>(reason);
            return IsReason(reason);
        }
        case MessageType::Start:
            m.players = r.U8();
            m.frame = r.U32();
            return IsPlayerCount(m.players);
        case MessageType::SeatReplaced:
            m.seat = r.U8();
            m.frame = r.U32();
            return IsSeat(m.seat);
        case MessageType::Input:
            m.seat = r.U8();
            m.frame = r.U32();
            m.input.stickX = static_cast<std::int8_t>(r.U8());
            m.input.stickY = static_cast<std::int8_t>(r.U8());
            m.input.buttons = r.U8();
            // -128 has no opposite: a stick byte is -127..127.
            return IsSeat(m.seat) && m.input.stickX != -128 && m.input.stickY != -128;
        case MessageType::Hash:
            m.frame = r.U32();
            m.hash = r.U64();
            // Any frame and any hash are possible, so there is no range to refuse.
            return true;
        case MessageType::Ping:
        case MessageType::Pong:
            m.time = r.U32();
            return true;
    }
    return false;
}

}  // namespace

// Returns header and payload together, 8 bytes for a Ping. Field ranges are not checked here;
// Decode refuses them on the other end.
std::size_t Protocol::Encode(const Message& message, Buffer& out) {
    Writer w(out);
    const auto type = static_cast<std::uint8_t>(message.type);
    const std::size_t payload = PayloadBytes(type);
    w.U8(kVersion);
    w.U8(type);
    // Low byte first, then high; every size here is below 256, so the high byte is 0.
    w.U8(static_cast<std::uint8_t>(payload & 0xff));
    w.U8(static_cast<std::uint8_t>(payload >> 8));
    WritePayload(message, w);
    return w.Size();
}

Protocol::Error Protocol::Decode(std::span<const std::uint8_t> bytes, Message& out) {
    if (bytes.size() > kMaxMessageBytes) return Error::TooLarge;
    // Has to come before the header is read, as the next lines index bytes 0 to 3.
    if (bytes.size() < kHeaderBytes) return Error::Truncated;
    // Tested before the type, so a peer of another version is told so even when its type is
    // unknown here.
    if (bytes[0] != kVersion) return Error::WrongVersion;
    const std::uint8_t type = bytes[1];
    const std::size_t expected = PayloadBytes(type);
    if (expected == 0) return Error::UnknownType;
    const std::size_t declared = bytes[2] | (static_cast<std::size_t>(bytes[3]) << 8);
    if (declared != expected) return Error::BadLength;
    // The span must hold exactly one message: for a Ping, 7 bytes are Truncated and 9 are
    // BadLength.
    if (bytes.size() < kHeaderBytes + declared) return Error::Truncated;
    if (bytes.size() > kHeaderBytes + declared) return Error::BadLength;
    // Filled apart from `out`, so a failed decode leaves the caller's message as it was, and
    // fields the type does not carry keep their defaults.
    Message m;
    m.type = static_cast<MessageType>(type);
    Reader r(bytes.subspan(kHeaderBytes));
    if (!ReadPayload(r, m)) return Error::BadField;
    out = m;
    return Error::None;
}

// Only the version and the size keep a reason of their own; the other errors all become Malformed,
// and ErrorName still tells them apart.
Reason Protocol::ReasonFor(Error error) {
    switch (error) {
        case Error::None:
            return Reason::None;
        case Error::WrongVersion:
            return Reason::WrongVersion;
        case Error::TooLarge:
            return Reason::TooLarge;
        case Error::Truncated:
        case Error::UnknownType:
        case Error::BadLength:
        case Error::BadField:
            return Reason::Malformed;
    }
    // Reached only by a value outside the enum.
    return Reason::Malformed;
}

const char* Protocol::ErrorName(Error error) {
    switch (error) {
        case Error::None:
            return "none";
        case Error::Truncated:
            return "truncated";
        case Error::TooLarge:
            return "too large";
        case Error::WrongVersion:
            return "wrong version";
        case Error::UnknownType:
            return "unknown type";
        case Error::BadLength:
            return "bad length";
        case Error::BadField:
            return "field out of range";
    }
    return "unknown error";
}

}  // namespace net
