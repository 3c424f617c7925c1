#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The static web build the relay serves: a request path becomes a file inside the site folder,
// or nothing. Only plain names of letters, digits, '-', '_' and '.' in the folder itself or below
// are served (no "..", no hidden files, no links out of the folder).
class SiteFiles {
  public:
    explicit SiteFiles(std::filesystem::path root) : root_(std::move(root)) {}

    // The file for a request target ("/", "/stovenic.js", "/room/CODE"); a room link gets the
    // page itself, and "/room/NAME" the file NAME, which the page at a room link asks for.
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;
    static std::string_view ContentType(const std::filesystem::path& file);

  private:
    std::filesystem::path root_;
};

}  // namespace server
