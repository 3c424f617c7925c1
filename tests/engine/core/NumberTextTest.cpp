/*
 * Runs a table of strings through NumberText::ParseFinite and checks the accept or refuse verdict
 * and, for accepted text, the exact double.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/NumberText.h"

namespace {

using engine::NumberText;

TEST(NumberText, ReadsPlainDecimalsAndRefusesEverythingElse) {
    struct Case {
        std::string text;
        std::optional<double> value;  // empty: refused
    };
    // "1e999" has valid syntax but exceeds the range of a double, so it is refused like the
    // malformed entries.
    const Case cases[] = {
        {"12", 12.0},    {"-0.5", -0.5}, {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"0.1", 0.1},
        {"1e+2", 100.0}, {"", {}},       {" 1", {}},      {"1 ", {}},       {"+1", {}},
        {"0x10", {}},    {"inf", {}},    {"nan", {}},     {"1e999", {}},    {"1.5x", {}},
        {"1-2", {}},     {"-", {}},      {".", {}},       {"e5", {}},       {"1,5", {}},
    };
    for (const Case& c : cases) {
        double out = 0.0;
        const bool read = NumberText::ParseFinite(c.text, out);
        EXPECT_EQ(read, c.value.has_value()) << '"' << c.text << '"';
        // Comparing only when both sides have a value keeps a wrong verdict from dereferencing an
        // empty optional.
        if (read && c.value) {
            EXPECT_EQ(out, *c.value) << c.text;
        }
    }
}

}  // namespace
