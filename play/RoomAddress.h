#pragma once

#include <string>
#include <string_view>

namespace play {

// Where a room is, read from what a player was given: the link the page shows
// (http://HOST:PORT/room/CODE), the relay's own address of a room (ws://HOST:PORT/CODE), or a
// server to make a room on (http://HOST:PORT, ws://HOST:PORT/new).
struct RoomAddress {
    std::string server;  // "HOST:PORT" (HOST may be an IPv6 address in brackets)
    std::string code;    // empty: make a room

    // False with `why` in words for the player when the text names no room nor server.
    static bool Parse(std::string_view text, RoomAddress& out, std::string& why);

    bool MakesRoom() const { return code.empty(); }
    // The relay's address to connect to: a new room of `players`, or the room of the code.
    std::string RelayUrl(int players) const;
    // The link the others open to join the room of `roomCode`, as the page shows it.
    std::string PageLink(std::string_view roomCode) const;
};

}  // namespace play
