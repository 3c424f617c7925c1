#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// The scene's player-input component: named action maps with one current map, control schemes
// and device notifications. Input reaches it through the world's InputSystem, in the input step
// of the frame, while the component is active and enabled.
//
// The maps are built from `actions` the first time anything asks for them (so components created
// before this one still find their actions at creation). `defaultActionMap` (or the first map)
// starts current and enabled.
class PlayerInput : public Component {
  public:
    // Authored.
    InputActionAsset actions;
    std::string defaultActionMap;      // empty: the first map
    std::string defaultControlScheme;  // empty: the first scheme, or none

    // Replaces the maps (C++-built scenes and tests). Addresses of earlier actions become invalid,
    // so call it before anything looks actions up; refused from inside an action handler.
    void SetActions(InputActionAsset asset);

    InputActionMap* CurrentActionMap();
    InputActionMap* FindActionMap(std::string_view name);
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps();

    // Makes the named map current and enabled; the previous current map is disabled. An unknown
    // name is an authoring fault: logged as an error, the current map stays.
    bool SwitchCurrentActionMap(std::string_view name);

    // The action of the current map; a missing one is an authoring fault, logged as an error,
    // and answers nullptr.
    InputAction* FindAction(std::string_view name);

    // The current control scheme's name ("Keyboard", "Gamepad"), empty when none is authored.
    const std::string& CurrentControlScheme() const { return currentControlScheme_; }
    // The device named by the latest lost/regained notification, e.g. "<Gamepad>".
    const std::string& LastDevice() const { return lastDevice_; }

    Event<PlayerInput&> OnDeviceLost;
    Event<PlayerInput&> OnDeviceRegained;
    Event<PlayerInput&> OnControlsChanged;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class InputSystem;

    // Called by the input system in the input step.
    void DeliverBinding(std::string_view controlPath, Vec2 value, double time);
    void DeliverAction(std::string_view actionName, Vec2 value, double time);
    void DeliverDeviceLost(std::string_view device);
    void DeliverDeviceRegained(std::string_view device);
    void DeliverControlScheme(std::string_view scheme);

    void EnsureBuilt();
    void Build();
    const InputActionAsset::ControlScheme* SchemeOfDevice(std::string_view device) const;
    bool CurrentSchemeHas(std::string_view device) const;
    void ChangeControlScheme(std::string_view scheme);

    std::vector<std::unique_ptr<InputActionMap>> maps_;
    InputActionMap* current_ = nullptr;
    std::string currentControlScheme_;
    std::string lastDevice_;
    bool built_ = false;
    int delivering_ = 0;

    struct DeliveryScope {
        explicit DeliveryScope(int& depth) : depth_(depth) { ++depth_; }
        ~DeliveryScope() { --depth_; }
        int& depth_;
    };
};

}  // namespace engine
