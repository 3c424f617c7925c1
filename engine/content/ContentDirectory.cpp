#include "engine/content/ContentDirectory.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ContentDirectory::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '/';
        if (!plain) return false;
    }
    // Every part between slashes must be a real name: no "", "." or "..".
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ContentDirectory::Read(std::string_view name, std::string& text, std::string& error) const {
    if (!IsSafeName(name)) {
        error = "\"" + std::string(name) + "\" is not a plain file name inside the content folder";
        return false;
    }
    const std::filesystem::path path = root_ / std::filesystem::path(std::string(name));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot find " + path.string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace engine
