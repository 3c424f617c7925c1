#include "engine/content/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

using Json = JsonText::Json;

constexpr int kNumberOverflow = 406;  // the reader's id for a number too large for a double

// Finds where a text that failed to parse went wrong: it reads the text again, keeping nothing,
// and notes the offset and token that the reader stopped at.
class FaultFinder : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        end = position;
        token = lastToken;
        id = e.id;
        what = e.what();
        return false;
    }

    std::size_t end = 0;  // just past the character the reader stopped at
    std::string token;    // what it read since its last value, control characters as <U+001F>
    int id = 0;
    std::string what;
};

// The reader's own words without its tag and its "parse error at line 1, column 2: " lead.
std::string Reason(const FaultFinder& fault) {
    if (fault.id == kNumberOverflow) return "the number " + fault.token + " is too large";
    std::string what = fault.what;
    if (std::size_t close = what.find("] ");
        !what.empty() && what.front() == '[' && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.rfind("parse error", 0) == 0)
        if (std::size_t colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
    return what;
}

}  // namespace

JsonText::Place JsonText::PlaceOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line =
        static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column =
        lineStart == std::string_view::npos ? offset : offset - lineStart - 1;
    return {line + 1, column + 1};
}

bool JsonText::Parse(std::string_view text, Json& out, std::string& error) {
    std::string thrown;
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        // Read again below for the place: the reader's exceptions do not all carry one.
        thrown = e.what();
    }
    FaultFinder fault;
    if (Json::sax_parse(text.begin(), text.end(), &fault)) fault.what = thrown;
    // A number too large is shown where it starts; any other fault at the character that
    // stopped the reader (just past the end for a text cut short).
    const std::size_t at = fault.id == kNumberOverflow
                               ? fault.end - std::min(fault.token.size(), fault.end)
                               : fault.end - (fault.end > 0 ? 1 : 0);
    const Place place = PlaceOf(text, at);
    error = "bad JSON at line " + std::to_string(place.line) + ", column " +
            std::to_string(place.column) + ": " + Reason(fault);
    return false;
}

}  // namespace engine
