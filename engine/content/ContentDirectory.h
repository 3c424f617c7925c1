#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/ContentSource.h"

namespace engine {

// Content files below one directory. Names are plain relative paths ("kitchen.json",
// "shared/records.json"); a name that is absolute, climbs out with "..", or holds characters
// other than letters, digits and "._-/" is refused, so no name read from a file can reach
// anything outside the directory.
class ContentDirectory : public ContentSource {
  public:
    explicit ContentDirectory(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    bool Read(std::string_view name, std::string& text, std::string& error) const override;

    static bool IsSafeName(std::string_view name);

  private:
    std::filesystem::path root_;
};

}  // namespace engine
