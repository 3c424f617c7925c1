/*
 * Builds one line of control hints from the gameplay action map and puts it on the scene's hint
 * label. Show finds the label and the first active player input; Text walks a fixed table of
 * actions and lets KeyName turn a binding of the wanted device into a readable name. The line is a
 * snapshot: a changed binding, game mode or pause offer appears with the next Show.
 */
#include "game/ui/ControlHints.h"

#include <cctype>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/player/InputController.h"

namespace Stovenic::UI {

namespace {

constexpr const char* HintsObject = "KeyHints";

struct Hint {
    const char* action;
    const char* what;
};
// What each gameplay action does for the player, in the order the hints show them.
constexpr Hint Hints[] = {{"PickUp", "pick/put"},
                          {"Interact", "chop/wash"},
                          {"Dash", "dash"},
                          {"SwitchAvatar", "swap chef"},
                          {"Start@Player", "pause"}};

struct Named {
    std::string_view control;
    const char* name;
};
constexpr Named KeyNames[] = {{"space", "Space"},      {"leftShift", "Shift"},
                              {"rightShift", "Shift"}, {"tab", "Tab"},
                              {"escape", "Esc"},       {"enter", "Enter"},
                              {"leftCtrl", "Ctrl"},    {"backspace", "Backspace"}};
constexpr Named PadNames[] = {{"buttonSouth", "A"},   {"buttonEast", "B"},    {"buttonWest", "X"},
                              {"buttonNorth", "Y"},   {"start", "Start"},     {"select", "Back"},
                              {"leftShoulder", "LB"}, {"rightShoulder", "RB"}};

std::string_view Prefix(ControlHints::Device device) {
    return device == ControlHints::Device::Keyboard ? "<Keyboard>/" : "<Gamepad>/";
}

}  // namespace

// For the keyboard, "<Keyboard>/leftShift" loses its prefix and is found in the table as "Shift",
// while "<Keyboard>/e" is not listed and becomes "E". "<Gamepad>/start" gives an empty string,
// which tells Text to try the next binding.
std::string ControlHints::KeyName(std::string_view binding, Device device) {
    const std::string_view prefix = Prefix(device);
    if (binding.substr(0, prefix.size()) != prefix) return {};
    const std::string_view control = binding.substr(prefix.size());
    // Both tables must have the same number of entries, now eight: the conditional yields an array
    // the loop can walk only if both sides have one array type.
    const auto& names = device == Device::Keyboard ? KeyNames : PadNames;
    for (const Named& n : names)
        if (n.control == control) return n.name;
    std::string plain(control);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    if (!plain.empty())
        plain[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(plain[0])));
    return plain;
}

std::string ControlHints::Text(engine::PlayerInput& input, Device device) {
    // The movement hint is fixed text and does not follow the bindings.
    std::string text = device == Device::Keyboard ? "WASD move" : "Stick move";
    const engine::InputActionMap* map =
        input.FindActionMap(Player::InputController::ActionMapGameplay);
    if (!map) return text;
    for (const Hint& hint : Hints) {
        // Every player of a shared game keeps their own chef: there is no swap to offer.
        if (Player::InputController::IsCoop() && std::string_view(hint.action) == "SwitchAvatar")
            continue;
        if (!_pauseOffered && std::string_view(hint.action) == "Start@Player") continue;
        const engine::InputAction* action = map->FindAction(hint.action);
        if (!action) continue;
        // The first binding of this device wins, so an action adds at most one hint; with none for
        // the device it is left out.
        for (const std::string& binding : action->Bindings()) {
            const std::string name = KeyName(binding, device);
            if (name.empty()) continue;
            text += "   " + name + " " + hint.what;
            break;
        }
    }
    return text;
}

engine::TextLabel* ControlHints::Line(const engine::Scene& scene) {
    engine::GameObject* hints = scene.FindObject(HintsObject);
    return hints ? hints->GetComponent<engine::TextLabel>() : nullptr;
}

bool ControlHints::Show(const engine::Scene& scene, Device device) {
    engine::TextLabel* label = Line(scene);
    engine::PlayerInput* input = scene.FindFirstActive<engine::PlayerInput>();
    // Tested before the label is touched, so a failed Show leaves the line as it was.
    if (!label || !input) return false;
    label->SetText(Text(*input, device));
    label->gameObject()->SetActive(true);
    return true;
}

void ControlHints::Hide(const engine::Scene& scene) {
    if (engine::TextLabel* label = Line(scene)) label->gameObject()->SetActive(false);
}

}  // namespace Stovenic::UI
