#pragma once

#include <charconv>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Appends values to a string in their plain text form. Floats use the shortest form that reads
// back to the same value, so 0 reads "0" and 0.5 reads "0.5".
struct TextFormat {
    static void Append(std::string& out, std::string_view s) { out.append(s); }
    static void Append(std::string& out, const char* s) { out.append(s ? s : ""); }
    static void Append(std::string& out, const std::string& s) { out.append(s); }
    static void Append(std::string& out, char c) { out.push_back(c); }
    static void Append(std::string& out, bool b) { out.append(b ? "True" : "False"); }

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    static void Append(std::string& out, T v) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
    }

    template <std::floating_point T>
    static void Append(std::string& out, T v) {
        char buf[48];
#if defined(__cpp_lib_to_chars)
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
#else
        // Older standard libraries lack float to_chars: take the fewest digits that read back.
        int len = 0;
        for (int digits = 1; digits <= 17; ++digits) {
            len = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
            if (static_cast<T>(std::strtod(buf, nullptr)) == v) break;
        }
        out.append(buf, static_cast<std::size_t>(len));
#endif
    }

    template <typename E>
        requires std::is_enum_v<E>
    static void Append(std::string& out, E v) {
        Append(out, static_cast<std::underlying_type_t<E>>(v));
    }

    template <typename... Parts>
    static void AppendAll(std::string& out, const Parts&... parts) {
        (Append(out, parts), ...);
    }

    template <typename... Parts>
    static std::string Join(const Parts&... parts) {
        std::string s;
        AppendAll(s, parts...);
        return s;
    }

    // Text from a file or a script as it may be shown in one log line: control characters are
    // written as escapes (\n, \t, \r, \x1b), so a line cannot be broken or a terminal steered.
    static void AppendPrintable(std::string& out, std::string_view s) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (char c : s) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte != 0x7f) {
                out.push_back(c);
            } else if (c == '\n' || c == '\t' || c == '\r') {
                out.push_back('\\');
                out.push_back(c == '\n' ? 'n' : c == '\t' ? 't' : 'r');
            } else {
                out.append("\\x").push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 0xf]);
            }
        }
    }
    static std::string Printable(std::string_view s) {
        std::string out;
        AppendPrintable(out, s);
        return out;
    }

    // Fixed number of decimals, as traces print times.
    static void AppendFixed(std::string& out, double v, int decimals) {
        char buf[64];
#if defined(__cpp_lib_to_chars)
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        out.append(buf, res.ptr);
#else
        int len = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        out.append(buf, static_cast<std::size_t>(len));
#endif
    }
};

}  // namespace engine
