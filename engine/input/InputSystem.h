#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace engine {

class World;
class PlayerInput;

// Delivers queued input at the start of a frame (step 1). Front ends, on-screen buttons and the
// simulator queue presses between frames; Dispatch hands them, in the order queued, to every
// active player input. Input queued while Dispatch runs waits for the next frame. The queue
// reuses its storage, so steady-state input allocates nothing.
class InputSystem {
  public:
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Dispatch();

    // A control was pressed ("<Keyboard>/space", "<Gamepad>/buttonSouth", "<OnScreen>/pause"):
    // every action of the current map bound to it fires. A control of a device outside the
    // current control scheme switches to the scheme that holds that device first.
    void PressBinding(std::string_view controlPath, Vec2 value = {1.0f, 0.0f});
    // The named action of the current map fires, whatever its bindings; ignored when the current
    // map has no such action (it cannot fire there).
    void PerformAction(std::string_view actionName, Vec2 value = {1.0f, 0.0f});
    void NotifyDeviceLost(std::string_view device);
    void NotifyDeviceRegained(std::string_view device);
    // Switches every player input to the named control scheme (raises its controls-changed
    // notification when the scheme differs).
    void SwitchControlScheme(std::string_view scheme);

    std::size_t PendingCount() const { return pendingCount_; }
    void ClearPending() { pendingCount_ = 0; }

    // Player inputs register while they are enabled; delivery follows registration order.
    void Register(PlayerInput* input);
    void Unregister(PlayerInput* input);

  private:
    enum class Kind { Binding, Action, DeviceLost, DeviceRegained, ControlScheme };
    struct Queued {
        Kind kind = Kind::Binding;
        std::string text;  // kept between frames so its capacity is reused
        Vec2 value;
    };

    void Enqueue(Kind kind, std::string_view text, Vec2 value);
    void Deliver(const Queued& item, PlayerInput& input, double time);

    World& world_;
    std::vector<Queued> pending_;
    std::size_t pendingCount_ = 0;
    std::vector<Queued> delivering_;
    std::vector<Handle<PlayerInput>> inputs_;
    std::vector<Handle<PlayerInput>> scratch_;
};

}  // namespace engine
