#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace net {

// What travels between a client and the relay. One WebSocket message carries one of these:
// a header of four bytes (protocol version, type, payload length as 16-bit little-endian) and a
// payload whose size each type fixes. The relay carries inputs and hashes; it never sees the
// game.
enum class MessageType : std::uint8_t {
    RoomCreated = 1,   // relay -> creator: the room's code, the creator's seat
    Joined = 2,        // relay -> joiner: the seat it got and the players the room waits for
    Refused = 3,       // relay -> client: why it was turned away; the connection closes
    Start = 4,         // relay -> all: every seat is taken, frame 0 starts now
    Input = 5,         // client -> relay: its seat's input for a frame; relay -> all, stamped
    Hash = 6,          // client -> relay: the state hash at a frame
    SeatReplaced = 7,  // relay -> all: a seat left or went silent; the bot plays it from a frame
    End = 8,           // relay -> all: the room is over, and why
    Ping = 9,          // client -> relay: a time of the client's, echoed as Pong
    Pong = 10,
    Seats = 11,  // relay -> all, before the start: which seats are taken, the players awaited
};

// Why the relay refused a client or ended a room.
enum class Reason : std::uint8_t {
    None = 0,
    UnknownRoom = 1,
    RoomFull = 2,
    WrongVersion = 3,
    Malformed = 4,
    TooLarge = 5,
    OutOfWindow = 6,
    TooFast = 7,
    HashMismatch = 8,
    BadSeatCount = 9,
    Silent = 10,
};

// The text a client shows for a reason.
std::string_view ReasonText(Reason reason);

// A room code: 13 letters and digits of a 32-symbol alphabet, 65 random bits.
constexpr std::size_t kRoomCodeLength = 13;
using RoomCode = std::array<char, kRoomCodeLength>;
// The alphabet of codes: digits and capitals without I, L, O and U, which read as others.
constexpr std::string_view kRoomCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
bool IsRoomCode(std::string_view text);

// One seat's input in a frame: the stick as two bytes of -127..127 and up to eight buttons
// pressed in that frame.
struct SeatInput {
    std::int8_t stickX = 0;
    std::int8_t stickY = 0;
    std::uint8_t buttons = 0;
    bool operator==(const SeatInput&) const = default;
};

// Every message in one flat form; each type reads the fields it names.
struct Message {
    MessageType type = MessageType::Ping;
    RoomCode code{};           // RoomCreated
    std::uint8_t seat = 0;     // RoomCreated, Joined, Input, SeatReplaced (0..3)
    std::uint8_t players = 0;  // RoomCreated, Joined, Start, Seats (1..4)
    std::uint32_t frame = 0;   // Input, Hash, SeatReplaced, Start (the input delay's first frame)
    SeatInput input;           // Input
    std::uint64_t hash = 0;    // Hash
    Reason reason = Reason::None;  // Refused, End
    std::uint32_t time = 0;        // Ping, Pong
    std::uint8_t taken = 0;        // Seats: a bit for each seat taken (bit 0 for seat 0)

    bool operator==(const Message&) const = default;
};

}  // namespace net
