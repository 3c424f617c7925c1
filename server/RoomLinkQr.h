#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The picture of a room's link for a phone's camera: the QR code of "SCHEME://HOST/room/CODE"
// as an SVG image, asked for as "/qr/CODE.svg" (an http link) or "/qr/CODE.svg?scheme=https"
// by a page behind a proxy that speaks https (or "?scheme=http"). Only a room code
// (net::IsRoomCode), one of those two schemes and a host of the characters a host name, an
// address and a port are made of go into it: nothing else of a request ends up in the picture.
class RoomLinkQr {
  public:
    static constexpr std::string_view kPrefix = "/qr/";

    struct Request {
        std::string_view code;
        std::string_view scheme;  // "http" or "https"
    };
    // "/qr/CODE.svg[?scheme=http|https]" -> the code and the scheme; nothing for a target of
    // another form, any other query or scheme included.
    static std::optional<Request> RequestOf(std::string_view target);
    // A host as a Host header names it: "192.168.1.20:8080", "kitchen.local", "[::1]:80".
    static bool IsHost(std::string_view host);
    // The room's link.
    static std::string Link(const Request& request, std::string_view host);
    // The image, or nothing when the code or the host is not one.
    static std::optional<std::string> Svg(std::string_view host, const Request& request);
};

}  // namespace server
