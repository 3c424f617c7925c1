/*
 * Builds the runtime maps and actions from the authored asset and turns delivered input into
 * events on them. Lookups and action deliveries build the maps on demand, so callers need not wait
 * for OnCreate. Enabling registers the component with the world's InputSystem, which then calls
 * the Deliver methods; DeliverBinding may change the control scheme first and then raises
 * `performed` on matching actions of the current map. current_ points into maps_, so the two are
 * rebuilt together.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"

namespace engine {

STOVENIC_REGISTER_COMPONENT(PlayerInput, "PlayerInput") {
    t.Field("actions", &PlayerInput::actions);
    t.Field("defaultActionMap", &PlayerInput::defaultActionMap);
    t.Field("defaultControlScheme", &PlayerInput::defaultControlScheme);
}

void PlayerInput::SetActions(InputActionAsset asset) {
    // delivering_ is a depth counter, above zero while a DeliveryScope is alive.
    if (delivering_ > 0) {
        // The maps being walked would be freed under the delivery.
        Log::ErrorAt(gameObject(),
                     "[PlayerInput] Actions cannot be replaced while input is delivered");
        return;
    }
    actions = std::move(asset);
    Build();
}

void PlayerInput::EnsureBuilt() {
    if (!built_) Build();
}

void PlayerInput::Build() {
    // Set first: FindActionMap below calls Build while this is false, and would recurse without
    // end.
    built_ = true;
    maps_.clear();
    current_ = nullptr;
    if (std::string problem = actions.Validate(); !problem.empty())
        Log::ErrorAt(gameObject(), "[PlayerInput] ", problem, "; the first of each name is used");
    for (const InputActionAsset::Map& mapData : actions.maps) {
        // The first map of a name wins; FindActionMap sees the ones already pushed to maps_.
        if (FindActionMap(mapData.name)) continue;
        auto map = std::make_unique<InputActionMap>(*this, mapData.name);
        for (const InputActionAsset::Action& actionData : mapData.actions)
            if (!map->FindAction(actionData.name))
                map->AddAction(actionData.name, actionData.bindings);
        maps_.push_back(std::move(map));
    }
    if (!maps_.empty()) {
        current_ = maps_.front().get();
        if (!defaultActionMap.empty()) {
            if (InputActionMap* map = FindActionMap(defaultActionMap))
                current_ = map;
            else
                Log::ErrorAt(gameObject(), "[PlayerInput] Default action map '", defaultActionMap,
                             "' is not authored; '", current_->Name(), "' is current");
        }
        // New maps start disabled, so after a build the current one alone is enabled.
        current_->Enable();
    }
    // Assigned directly rather than through ChangeControlScheme, so building raises no
    // OnControlsChanged.
    currentControlScheme_.clear();
    if (!defaultControlScheme.empty())
        currentControlScheme_ = defaultControlScheme;
    else if (!actions.controlSchemes.empty())
        currentControlScheme_ = actions.controlSchemes.front().name;
}

InputActionMap* PlayerInput::CurrentActionMap() {
    EnsureBuilt();
    return current_;
}

InputActionMap* PlayerInput::FindActionMap(std::string_view name) {
    if (!built_) Build();
    for (const auto& map : maps_)
        if (map->Name() == name) return map.get();
    return nullptr;
}

const std::vector<std::unique_ptr<InputActionMap>>& PlayerInput::ActionMaps() {
    EnsureBuilt();
    return maps_;
}

bool PlayerInput::SwitchCurrentActionMap(std::string_view name) {
    // The lookup also builds the maps if needed, so current_ is set before it is read below.
    InputActionMap* map = FindActionMap(name);
    if (!map) {
        Log::ErrorAt(gameObject(), "[PlayerInput] No action map named '", name, "'; '",
                     current_ ? std::string_view(current_->Name()) : std::string_view("none"),
                     "' stays current");
        return false;
    }
    // Switching to the map that is already current skips the disable but still enables it, which
    // revives it after a Disable call.
    if (current_ && current_ != map) current_->Disable();
    current_ = map;
    current_->Enable();
    return true;
}

InputAction* PlayerInput::FindAction(std::string_view name) {
    InputActionMap* map = CurrentActionMap();
    InputAction* action = map ? map->FindAction(name) : nullptr;
    if (!action)
        Log::ErrorAt(gameObject(), "[PlayerInput] No action named '", name, "' in action map '",
                     map ? std::string_view(map->Name()) : std::string_view("none"), "'");
    return action;
}

void PlayerInput::OnCreate() { EnsureBuilt(); }

void PlayerInput::OnEnable() { GetWorld().Input().Register(this); }

void PlayerInput::OnDisable() { GetWorld().Input().Unregister(this); }

// When several schemes list the device, the first authored one is returned.
const InputActionAsset::ControlScheme* PlayerInput::SchemeOfDevice(std::string_view device) const {
    for (const auto& scheme : actions.controlSchemes)
        if (std::find(scheme.devices.begin(), scheme.devices.end(), device) != scheme.devices.end())
            return &scheme;
    return nullptr;
}

// False too when the current scheme's name matches no authored scheme.
bool PlayerInput::CurrentSchemeHas(std::string_view device) const {
    for (const auto& scheme : actions.controlSchemes)
        if (scheme.name == currentControlScheme_)
            return std::find(scheme.devices.begin(), scheme.devices.end(), device) !=
                   scheme.devices.end();
    return false;
}

void PlayerInput::ChangeControlScheme(std::string_view scheme) {
    if (currentControlScheme_ == scheme) return;
    // Stored before the event so handlers read the new name; an unchanged name raises nothing.
    currentControlScheme_.assign(scheme);
    OnControlsChanged.Raise(*this);
}

void PlayerInput::DeliverBinding(std::string_view controlPath, Vec2 value, double time) {
    EnsureBuilt();
    DeliveryScope scope(delivering_);
    // A control of a device outside the current scheme means the player picked up another
    // device: switch to the scheme that holds it before the action fires.
    std::string_view device = InputActionAsset::DeviceOf(controlPath);
    // With "Keyboard" current, "<Gamepad>/buttonSouth" gives "<Gamepad>" and switches to the
    // scheme listing it. If no scheme does, the current one stays and the binding is still tried.
    if (!device.empty() && !CurrentSchemeHas(device))
        if (const auto* other = SchemeOfDevice(device)) ChangeControlScheme(other->name);
    // Read after the scheme change, whose handlers may have switched maps; the press then goes to
    // the new map.
    InputActionMap* map = current_;
    if (!map) return;
    const auto& list = map->Actions();
    // A handler may switch or disable the map; the rest of the old map then stays quiet.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (current_ != map || !map->Enabled() || !IsActiveAndEnabled()) return;
        InputAction* action = list[i].get();
        // Several actions may share the path; the matching ones are raised in the order they were
        // added.
        if (!action->HasBinding(controlPath)) continue;
        CallbackContext context{action, controlPath, value, time};
        action->performed.Raise(context);
    }
}

void PlayerInput::DeliverAction(std::string_view actionName, Vec2 value, double time) {
    EnsureBuilt();
    DeliveryScope scope(delivering_);
    if (!current_ || !current_->Enabled()) return;
    InputAction* action = current_->FindAction(actionName);
    // Silent, unlike PlayerInput::FindAction, which would log an error for a name the current map
    // lacks.
    if (!action) return;
    CallbackContext context{action, {}, value, time};
    action->performed.Raise(context);
}

// The device is stored before the event so handlers can read LastDevice; the control scheme is not
// touched.
void PlayerInput::DeliverDeviceLost(std::string_view device) {
    lastDevice_.assign(device);
    OnDeviceLost.Raise(*this);
}

void PlayerInput::DeliverDeviceRegained(std::string_view device) {
    lastDevice_.assign(device);
    OnDeviceRegained.Raise(*this);
}

void PlayerInput::DeliverControlScheme(std::string_view scheme) {
    // Names are checked only against authored schemes; with none authored, any name is accepted.
    if (!actions.controlSchemes.empty() &&
        std::none_of(actions.controlSchemes.begin(), actions.controlSchemes.end(),
                     [&](const auto& s) { return s.name == scheme; })) {
        Log::WarningAt(gameObject(), "[PlayerInput] Control scheme '", scheme,
                       "' is not authored; '", currentControlScheme_, "' stays current");
        return;
    }
    ChangeControlScheme(scheme);
}

}  // namespace engine
