#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Where the loader reads content files from, by a name relative to the content root.
class ContentSource {
  public:
    // The largest content file read. The game's biggest is well under a tenth of this; a file far
    // larger is a mistake, and reading it whole would stall the load and take its size in memory.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    virtual ~ContentSource() = default;
    // Fills `text` with the file's contents; on failure says why in `error` and answers false.
    virtual bool Read(std::string_view name, std::string& text, std::string& error) const = 0;

    // What a file of `bytes` over the limit is refused with.
    static std::string TooLarge(std::uintmax_t bytes) {
        return "the file holds " + std::to_string(bytes) + " bytes, more than the " +
               std::to_string(kMaxFileBytes >> 20) + " MiB a content file may hold";
    }
};

}  // namespace engine
