#pragma once

#include <string_view>

namespace engine {

// Reads numbers written as text the same way on every platform and in every locale: plain
// decimal notation ("12", "-0.5", "1e3"), nothing before or after it.
struct NumberText {
    // False unless the whole text is one finite number.
    static bool ParseFinite(std::string_view text, double& out);
};

}  // namespace engine
