#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reads the JSON text of one content file. A text that is not JSON (bad syntax, a number too
// large for a double) is refused with one line that gives the line and column of the value at
// fault: "bad JSON at line 3, column 14: the number 1e400 is too large".
class JsonText {
  public:
    using Json = nlohmann::json;

    static bool Parse(std::string_view text, Json& out, std::string& error);

    // Line and column (both from 1) of a byte offset into text.
    struct Place {
        std::size_t line;
        std::size_t column;
    };
    static Place PlaceOf(std::string_view text, std::size_t offset);
};

}  // namespace engine
