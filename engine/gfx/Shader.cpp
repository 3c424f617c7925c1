/*
 * Interns shader property names: a name gets the next free integer on first use, and that integer
 * indexes back to the name.
 */
#include "engine/gfx/Shader.h"

#include <map>
#include <vector>

namespace engine {

namespace {
struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{std::string()};  // id 0 is never handed out
};
// Built on the first call, so ids can be requested from other files' static initialisers.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    // The index about to be filled; the first name gets 1.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyNames& n = Names();
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return n.names[0];
    return n.names[static_cast<std::size_t>(id)];
}

}  // namespace engine
