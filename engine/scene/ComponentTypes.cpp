/*
 * Gives each component class its index in one shared, append-only list, so a number stays valid
 * once handed out and can index the answer tables.
 */
#include "engine/scene/ComponentTypes.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<const std::type_info*>& Numbered() {
    static std::vector<const std::type_info*> types;
    return types;
}

}  // namespace

std::uint16_t ComponentTypes::NumberOf(const std::type_info& type) {
    std::vector<const std::type_info*>& types = Numbered();
    // Compares by value, because one type may have several type_info objects at different
    // addresses.
    auto it = std::find_if(types.begin(), types.end(),
                           [&type](const std::type_info* known) { return *known == type; });
    if (it == types.end()) it = types.insert(types.end(), &type);
    return static_cast<std::uint16_t>(it - types.begin());
}

std::size_t ComponentTypes::Count() { return Numbered().size(); }

}  // namespace engine
