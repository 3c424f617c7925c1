/*
 * Turns the authored JSON of action maps and control schemes into an InputActionAsset and checks
 * its names. FieldCodec::Read drives the small readers, which return false with a message in
 * `error`; ReadMap and Read put the place of the fault in front, so the text reads from the
 * outside in. The result is built in a local asset, validated, and moved into the destination only
 * when everything passed.
 */
#include "engine/input/InputActionAsset.h"

#include <set>

namespace engine {

namespace {

bool ReadName(const Json& v, std::string& name, std::string& error) {
    auto it = v.find("name");
    // The comma expression stores the message and then returns false; the other readers use the
    // same form.
    if (it == v.end() || !it->is_string() || it->get<std::string>().empty())
        return error = "expected a non-empty \"name\"", false;
    name = it->get<std::string>();
    return true;
}

bool ReadStrings(const Json& v, const char* key, std::vector<std::string>& out,
                 std::string& error) {
    out.clear();
    auto it = v.find(key);
    // The key is optional: an absent one leaves the list empty and is no error.
    if (it == v.end()) return true;
    if (!it->is_array())
        return error = std::string("\"") + key + "\" must be a list of strings", false;
    for (const auto& s : *it) {
        if (!s.is_string())
            return error = std::string("\"") + key + "\" must be a list of strings", false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

bool ReadAction(const Json& v, InputActionAsset::Action& action, std::string& error) {
    if (!v.is_object()) return error = "expected an action object", false;
    return ReadName(v, action.name, error) && ReadStrings(v, "bindings", action.bindings, error);
}

bool ReadMap(const Json& v, InputActionAsset::Map& map, std::string& error) {
    if (!v.is_object()) return error = "expected an action map object", false;
    if (!ReadName(v, map.name, error)) return false;
    auto it = v.find("actions");
    if (it == v.end()) return true;
    if (!it->is_array())
        return error = "map \"" + map.name + "\": \"actions\" must be a list", false;
    for (const auto& a : *it) {
        InputActionAsset::Action action;
        if (!ReadAction(a, action, error)) {
            // The count of actions already read is this one's zero-based index, so a nameless
            // second action of "Menu" gives: map "Menu", action 1: expected a non-empty "name".
            error = "map \"" + map.name + "\", action " + std::to_string(map.actions.size()) +
                    ": " + error;
            return false;
        }
        map.actions.push_back(std::move(action));
    }
    return true;
}

bool ReadScheme(const Json& v, InputActionAsset::ControlScheme& scheme, std::string& error) {
    if (!v.is_object()) return error = "expected a control scheme object", false;
    return ReadName(v, scheme.name, error) && ReadStrings(v, "devices", scheme.devices, error);
}

}  // namespace

// Returns at the first problem. Action names are collected afresh for each map, so two maps may
// both have a "Submit", but one map may not have it twice.
std::string InputActionAsset::Validate() const {
    std::set<std::string, std::less<>> mapNames;
    for (const Map& map : maps) {
        if (map.name.empty()) return "an action map has no name";
        if (!mapNames.insert(map.name).second)
            return "action map \"" + map.name + "\" is given twice";
        std::set<std::string, std::less<>> actionNames;
        for (const Action& action : map.actions) {
            if (action.name.empty()) return "an action of map \"" + map.name + "\" has no name";
            if (!actionNames.insert(action.name).second)
                return "action \"" + action.name + "\" is given twice in map \"" + map.name + "\"";
        }
    }
    std::set<std::string, std::less<>> schemeNames;
    for (const ControlScheme& scheme : controlSchemes) {
        if (scheme.name.empty()) return "a control scheme has no name";
        if (!schemeNames.insert(scheme.name).second)
            return "control scheme \"" + scheme.name + "\" is given twice";
    }
    return {};
}

// "<Gamepad>/buttonSouth" has its '>' at index 8, so the first 9 characters, "<Gamepad>", come
// back, brackets included, as scheme device lists spell them. The view points into the argument's
// text.
std::string_view InputActionAsset::DeviceOf(std::string_view controlPath) {
    if (controlPath.empty() || controlPath.front() != '<') return {};
    std::size_t close = controlPath.find('>');
    if (close == std::string_view::npos) return {};
    return controlPath.substr(0, close + 1);
}

bool FieldCodec<InputActionAsset>::Read(InputActionAsset& d, const Json& v, ReadContext&,
                                        std::string& error) {
    if (!v.is_object())
        return error = "expected {\"maps\": [...], \"controlSchemes\": [...]}", false;
    InputActionAsset asset;
    if (auto it = v.find("maps"); it != v.end()) {
        if (!it->is_array()) return error = "\"maps\" must be a list", false;
        for (const auto& m : *it) {
            InputActionAsset::Map map;
            if (!ReadMap(m, map, error)) {
                // Once the name is known, ReadMap's message already carries it; the index is added
                // only when there is no name to show.
                if (map.name.empty())
                    error = "map " + std::to_string(asset.maps.size()) + ": " + error;
                return false;
            }
            asset.maps.push_back(std::move(map));
        }
    }
    if (auto it = v.find("controlSchemes"); it != v.end()) {
        if (!it->is_array()) return error = "\"controlSchemes\" must be a list", false;
        for (const auto& s : *it) {
            InputActionAsset::ControlScheme scheme;
            if (!ReadScheme(s, scheme, error)) {
                error =
                    "control scheme " + std::to_string(asset.controlSchemes.size()) + ": " + error;
                return false;
            }
            asset.controlSchemes.push_back(std::move(scheme));
        }
    }
    // Runs after both sections, so a malformed section is reported before a misspelt key.
    for (const auto& [key, value] : v.items()) {
        (void)value;
        if (key != "maps" && key != "controlSchemes")
            return error = "unknown key \"" + key + "\" (expected \"maps\" and \"controlSchemes\")",
                   false;
    }
    // Until the move below, a failed return leaves d as it was.
    if (std::string problem = asset.Validate(); !problem.empty()) return error = problem, false;
    d = std::move(asset);
    return true;
}

}  // namespace engine
