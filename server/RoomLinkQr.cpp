/*
 * Turns a picture request into an SVG in two steps: RequestOf splits the target into code and
 * scheme, and Svg checks these and the host before drawing the link. RequestOf checks only the
 * form, so a code it returns may still be refused by Svg.
 */
#include "server/RoomLinkQr.h"

#include <qrcodegen.hpp>

#include "net/Message.h"

namespace server {

namespace {

constexpr std::string_view kSuffix = ".svg";
constexpr std::size_t kMaxHostLength = 255;
// The light margin around the code a reader needs, in modules.
constexpr int kQuietZone = 4;

// Leaves out '/', '?', '@', quotes and spaces, so a host can't add a path or a query to the link.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
}

}  // namespace

std::optional<RoomLinkQr::Request> RoomLinkQr::RequestOf(std::string_view target) {
    if (!target.starts_with(kPrefix)) return std::nullopt;
    std::string_view path = target.substr(kPrefix.size());
    // The scheme is http unless the query says otherwise. The code is a view into `target`, which
    // must outlive the request.
    Request request{{}, "http"};
    if (const std::size_t query = path.find('?'); query != std::string_view::npos) {
        const std::string_view asked = path.substr(query);
        // The whole query must match, so an added "&x=1" is refused.
        if (asked == "?scheme=https")
            request.scheme = "https";
        else if (asked != "?scheme=http")
            return std::nullopt;
        path = path.substr(0, query);
    }
    if (!path.ends_with(kSuffix)) return std::nullopt;
    request.code = path.substr(0, path.size() - kSuffix.size());
    return request;
}

bool RoomLinkQr::IsHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) return false;
    for (char c : host)
        if (!IsHostCharacter(c)) return false;
    return true;
}

std::string RoomLinkQr::Link(const Request& request, std::string_view host) {
    std::string link(request.scheme);
    link.append("://").append(host).append("/room/").append(request.code);
    return link;
}

std::optional<std::string> RoomLinkQr::Svg(std::string_view host, const Request& request) {
    // Checked here again because a Request can be filled in without RequestOf.
    if (!net::IsRoomCode(request.code) || !IsHost(host) ||
        (request.scheme != "http" && request.scheme != "https"))
        return std::nullopt;
    // encodeText throws if the text is too long for a QR code; the limit on the host's length
    // keeps the link far below that.
    const qrcodegen::QrCode qr =
        qrcodegen::QrCode::encodeText(Link(request, host).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int size = qr.getSize();
    // A code of 29 modules gets a side of 29 + 2 * 4 = 37.
    const std::string side = std::to_string(size + 2 * kQuietZone);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " +
                      side + "\" shape-rendering=\"crispEdges\"><rect width=\"" + side +
                      "\" height=\"" + side + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    // Each dark module becomes a unit square moved in by the margin: the one at 0, 0 is "M4
    // 4h1v1h-1z". Light ones show the white background.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qr.getModule(x, y))
                svg += "M" + std::to_string(x + kQuietZone) + " " + std::to_string(y + kQuietZone) +
                       "h1v1h-1z";
    svg += "\"/></svg>\n";
    return svg;
}

}  // namespace server
