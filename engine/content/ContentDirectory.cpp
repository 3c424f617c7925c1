#include "engine/content/ContentDirectory.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Whether `path` is `folder` or below it; both are already resolved.
bool IsInside(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

}  // namespace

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
        // Appended, not `"\"" + string`: GCC 12 warns falsely on that form.
        error.assign(1, '"').append(name).append(
            "\" is not a plain file name inside the content folder");
        return false;
    }
    const fs::path path = root_ / fs::path(std::string(name));
    std::error_code ec;
    // A plain name can still lead out through a link; what it resolves to must stay inside.
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        error = "cannot find " + path.string();
        return false;
    }
    if (!IsInside(resolved, fs::canonical(root_, ec))) {
        error = path.string() + " leads outside the content folder (to " + resolved.string() + ")";
        return false;
    }
    if (!fs::is_regular_file(resolved, ec)) {
        error = path.string() + " is not a file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(resolved, ec);
    if (ec) {
        error = "cannot read " + path.string();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = path.string() + ": " + TooLarge(size);
        return false;
    }
    // The C library's files, not streams: a start that reads its content before its first frame
    // need not set up the streams' locales too.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(resolved.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    // One byte more than the size is asked for, so a file that grows meanwhile is noticed.
    text.assign(static_cast<std::size_t>(size) + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), in.get());
    if (std::ferror(in.get())) {
        error = "cannot read " + path.string();
        return false;
    }
    if (got != size) {
        error = path.string() + " changed while it was read";
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    return true;
}

}  // namespace engine
