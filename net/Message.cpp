/*
 * Gives each reason its sentence and checks whether a text has the form of a room code.
 */
#include "net/Message.h"

namespace net {

std::string_view ReasonText(Reason reason) {
    // Without a default, a compiler can warn of a reason that has no text; a value outside the
    // enum falls through to the last line. The views are of literals, so they stay valid.
    switch (reason) {
        case Reason::None:
            return "no reason";
        case Reason::UnknownRoom:
            return "There is no room with that code.";
        case Reason::RoomFull:
            return "That room is full.";
        case Reason::WrongVersion:
            return "This game is of another version than the server.";
        case Reason::Malformed:
            return "A message could not be read.";
        case Reason::TooLarge:
            return "A message was too large.";
        case Reason::OutOfWindow:
            return "An input came for a frame out of turn.";
        case Reason::TooFast:
            return "Too many messages.";
        case Reason::HashMismatch:
            return "The games went apart (their states differ); the room is closed.";
        case Reason::BadSeatCount:
            return "A room is for 1 to 4 players.";
        case Reason::Silent:
            return "Nothing came from this player for 3 seconds; the bot took over.";
    }
    return "unknown reason";
}

// Checks the form only, not that such a room exists. Nothing is trimmed or capitalised:
// "0123456789abc" has the right length but fails at the small a.
bool IsRoomCode(std::string_view text) {
    if (text.size() != kRoomCodeLength) return false;
    for (char c : text)
        if (kRoomCodeAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace net
