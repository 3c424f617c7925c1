#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// The authored action maps and control schemes of a player input. In a content file:
//
//   "actions": {
//     "maps": [
//       {"name": "PlayerControls", "actions": [
//         {"name": "Dash", "bindings": ["<Keyboard>/space", "<Gamepad>/buttonSouth"]}]},
//       {"name": "MenuControls", "actions": [{"name": "Start@Menu", "bindings":
//       ["<Keyboard>/enter"]}]}
//     ],
//     "controlSchemes": [
//       {"name": "Keyboard", "devices": ["<Keyboard>"]},
//       {"name": "Gamepad", "devices": ["<Gamepad>"]}
//     ]
//   }
//
// A control path is "<Device>/control"; the device part ties a binding to a control scheme.
struct InputActionAsset {
    struct Action {
        std::string name;
        std::vector<std::string> bindings;
    };
    struct Map {
        std::string name;
        std::vector<Action> actions;
    };
    struct ControlScheme {
        std::string name;
        std::vector<std::string> devices;  // "<Keyboard>", "<Gamepad>", "<Touchscreen>"
    };

    std::vector<Map> maps;
    std::vector<ControlScheme> controlSchemes;

    // An empty string when the asset is sound; otherwise what is wrong (a nameless or repeated
    // map, action or scheme).
    std::string Validate() const;
    // The "<Device>" part of a control path, or an empty view.
    static std::string_view DeviceOf(std::string_view controlPath);
};

template <>
struct FieldCodec<InputActionAsset> {
    static std::string Name() { return "input actions"; }
    static void Copy(const InputActionAsset& s, InputActionAsset& d, const Remapper&) { d = s; }
    static bool Read(InputActionAsset& d, const Json& v, ReadContext&, std::string& error);
};

}  // namespace engine
