/*
 * Maps a request target to a file in two stages. The text is checked name by name before it
 * touches the disk, then the path found there is resolved and compared with the site folder.
 * ContentType goes by the file's extension alone.
 */
#include "server/SiteFiles.h"

#include <system_error>

#include "net/Message.h"

namespace server {

namespace {

bool IsPlainName(std::string_view part) {
    // Refusing a leading dot covers ".", ".." and hidden files; an empty part comes from a doubled
    // or trailing slash.
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> SiteFiles::Resolve(std::string_view target) const {
    const std::size_t query = target.find_first_of("?#");
    if (query != std::string_view::npos) target = target.substr(0, query);
    if (target.empty() || target.front() != '/') return std::nullopt;
    // A room link is the page; the files the page names relative to it are the site's own.
    constexpr std::string_view kRoom = "/room/";
    if (target.starts_with(kRoom)) {
        // Keeps the second slash of "/room/", so "/room/app.js" becomes "/app.js", while a room
        // code becomes "/".
        target.remove_prefix(kRoom.size() - 1);
        if (net::IsRoomCode(target.substr(1))) target = "/";
    }
    if (target == "/") target = "/index.html";
    std::filesystem::path file = root_;
    std::size_t at = 1;
    // Runs once more when `at` equals the size, so "/a/" yields "a" and then an empty part, which
    // is refused.
    while (at <= target.size()) {
        const std::size_t slash = std::min(target.find('/', at), target.size());
        const std::string_view part = target.substr(at, slash - at);
        if (!IsPlainName(part)) return std::nullopt;
        file /= std::string(part);
        at = slash + 1;
    }
    std::error_code error;
    // Follows links and fails if the file doesn't exist, so the check below sees the real place.
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
    const std::filesystem::path base = std::filesystem::canonical(root_, error);
    if (error) return std::nullopt;
    // Compares whole path components: "/srv/site2" does not count as inside "/srv/site", as it
    // would by text prefix.
    const auto [baseEnd, realAt] =
        std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (baseEnd != base.end()) return std::nullopt;  // a link out of the folder
    return real;
}

std::string_view SiteFiles::ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".json" || ext == ".webmanifest") return "application/json";
    if (ext == ".css") return "text/css";
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    // An unknown extension is still served, as plain bytes.
    return "application/octet-stream";
}

}  // namespace server
