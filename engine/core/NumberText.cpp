#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <cstdlib>
#endif

namespace engine {

namespace {

// Only what from_chars reads in its general format: an optional minus, digits, a point and an
// exponent. strtod would also take blanks, a plus sign and hexadecimal.
bool IsPlainDecimal(std::string_view text) {
    if (text.empty() || text.front() == '+') return false;
    for (char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

bool NumberText::ParseFinite(std::string_view text, double& out) {
    if (!IsPlainDecimal(text)) return false;
#if defined(__EMSCRIPTEN__)
    // The web toolchain's library has no from_chars for floating point; its strtod rounds
    // correctly too and knows only the "C" locale.
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(out);
#else
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
#endif
}

}  // namespace engine
