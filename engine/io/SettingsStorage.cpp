/*
 * Finds a free name for a copy by asking the caller's test about one candidate after another.
 */
#include "engine/io/SettingsStorage.h"

namespace engine {

std::string SettingsStorage::FreeCopyName(const std::string& first,
                                          const std::function<bool(const std::string&)>& taken) {
    std::string name = first;
    for (int n = 2; taken(name); ++n) {
        // With a limit of 100, "<first>.100" is the last name tried.
        if (n > kMaxKeptCopies) return {};
        name = first + "." + std::to_string(n);
    }
    return name;
}

}  // namespace engine
