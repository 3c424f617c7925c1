#include "server/RoomLinkQr.h"

#include <qrcodegen.hpp>

#include "net/Message.h"

namespace server {

namespace {

constexpr std::string_view kPrefix = "/qr/";
constexpr std::string_view kSuffix = ".svg";
constexpr std::size_t kMaxHostLength = 255;
// The light margin around the code a reader needs, in modules.
constexpr int kQuietZone = 4;

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
}

}  // namespace

std::optional<std::string_view> RoomLinkQr::CodeOf(std::string_view target) {
    if (!target.starts_with(kPrefix) || !target.ends_with(kSuffix)) return std::nullopt;
    if (target.size() < kPrefix.size() + kSuffix.size()) return std::nullopt;
    return target.substr(kPrefix.size(), target.size() - kPrefix.size() - kSuffix.size());
}

bool RoomLinkQr::IsHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) return false;
    for (char c : host)
        if (!IsHostCharacter(c)) return false;
    return true;
}

std::string RoomLinkQr::Link(std::string_view host, std::string_view code) {
    std::string link = "http://";
    link.append(host).append("/room/").append(code);
    return link;
}

std::optional<std::string> RoomLinkQr::Svg(std::string_view host, std::string_view code) {
    if (!net::IsRoomCode(code) || !IsHost(host)) return std::nullopt;
    const qrcodegen::QrCode qr =
        qrcodegen::QrCode::encodeText(Link(host, code).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int size = qr.getSize();
    const std::string side = std::to_string(size + 2 * kQuietZone);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " +
                      side + "\" shape-rendering=\"crispEdges\"><rect width=\"" + side +
                      "\" height=\"" + side + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qr.getModule(x, y))
                svg += "M" + std::to_string(x + kQuietZone) + " " + std::to_string(y + kQuietZone) +
                       "h1v1h-1z";
    svg += "\"/></svg>\n";
    return svg;
}

}  // namespace server
