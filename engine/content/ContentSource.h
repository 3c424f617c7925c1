#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the loader reads content files from, by a name relative to the content root.
class ContentSource {
  public:
    virtual ~ContentSource() = default;
    // Fills `text` with the file's contents; on failure says why in `error` and answers false.
    virtual bool Read(std::string_view name, std::string& text, std::string& error) const = 0;
};

}  // namespace engine
