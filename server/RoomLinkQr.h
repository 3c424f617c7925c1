#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The picture of a room's link for a phone's camera: the QR code of "http://HOST/room/CODE" as
// an SVG image, asked for as "/qr/CODE.svg". Only a room code (net::IsRoomCode) and a host of
// the characters a host name, an address and a port are made of go into it: nothing else of a
// request ends up in the picture.
class RoomLinkQr {
  public:
    // "/qr/CODE.svg" -> "CODE"; nothing for a target of another form.
    static std::optional<std::string_view> CodeOf(std::string_view target);
    // A host as a Host header names it: "192.168.1.20:8080", "kitchen.local", "[::1]:80".
    static bool IsHost(std::string_view host);
    // The room's link.
    static std::string Link(std::string_view host, std::string_view code);
    // The image, or nothing when the code or the host is not one.
    static std::optional<std::string> Svg(std::string_view host, std::string_view code);
};

}  // namespace server
