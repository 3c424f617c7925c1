/*
 * Splits a player's text into server and room code, then builds addresses from those two parts.
 * The scheme is dropped in parsing, so a page link and a relay address of one room give the same
 * result.
 */
#include "play/RoomAddress.h"

#include "net/Message.h"

namespace play {

namespace {

constexpr std::string_view kSchemes[] = {"http://", "ws://"};
constexpr std::string_view kRoomPath = "/room/";

bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

}  // namespace

bool RoomAddress::Parse(std::string_view text, RoomAddress& out, std::string& why) {
    // Cleared first, so that a code from an earlier parse cannot turn a server's address into a
    // room's.
    out = {};
    std::string_view rest;
    for (std::string_view scheme : kSchemes)
        if (text.starts_with(scheme)) rest = text.substr(scheme.size());
    if (rest.empty()) {
        if (text.starts_with("https://") || text.starts_with("wss://"))
            return Fail(why,
                        "this build talks to the server without TLS: use http:// or ws://, "
                        "not \"" +
                            std::string(text) + "\"");
        return Fail(why,
                    "a room's link starts with http:// or ws:// (http://HOST:PORT/room/CODE, "
                    "or http://HOST:PORT to make a room), not \"" +
                        std::string(text) + "\"");
    }
    const std::size_t slash = rest.find('/');
    out.server = std::string(rest.substr(0, slash));
    if (out.server.empty()) return Fail(why, "no server in \"" + std::string(text) + "\"");
    std::string_view path = slash == std::string_view::npos ? "/" : rest.substr(slash);
    if (path == "/" || path == "/new") return true;
    // Keeps the last slash of the prefix: "/room/CODE" becomes "/CODE", the form of the relay's
    // own path, and one check serves both.
    if (path.starts_with(kRoomPath)) path.remove_prefix(kRoomPath.size() - 1);
    const std::string_view code = path.substr(1);
    if (!net::IsRoomCode(code))
        return Fail(why, "That link does not name a room (\"" + std::string(text) + "\").");
    out.code = std::string(code);
    return true;
}

// `players` counts only for a new room.
std::string RoomAddress::RelayUrl(int players) const {
    if (MakesRoom()) return "ws://" + server + "/new?players=" + std::to_string(players);
    return "ws://" + server + "/" + code;
}

// Takes the code as an argument, since an address that makes a room holds none.
std::string RoomAddress::PageLink(std::string_view roomCode) const {
    return "http://" + server + std::string(kRoomPath) + std::string(roomCode);
}

}  // namespace play
