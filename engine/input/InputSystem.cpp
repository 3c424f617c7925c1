/*
 * Buffers input events and hands them to the registered player inputs when Dispatch runs. The
 * public calls only queue an item; Dispatch swaps the two buffers, then passes each item to the
 * active inputs before going on to the next item. Slots beyond the pending count are stale but
 * kept, so their strings can be refilled within the capacity they already have.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/PlayerInput.h"
#include "engine/world/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
    pending_.resize(16);
    delivering_.resize(16);
    inputs_.reserve(4);
    scratch_.reserve(4);
}

InputSystem::~InputSystem() = default;

void InputSystem::Enqueue(Kind kind, std::string_view text, Vec2 value) {
    // Both buffers start with 16 slots and never shrink, so doubling always makes room.
    if (pendingCount_ == pending_.size()) pending_.resize(pending_.size() * 2);
    Queued& item = pending_[pendingCount_++];
    item.kind = kind;
    item.text.assign(text);
    item.value = value;
}

void InputSystem::PressBinding(std::string_view controlPath, Vec2 value) {
    Enqueue(Kind::Binding, controlPath, value);
}
void InputSystem::PerformAction(std::string_view actionName, Vec2 value) {
    Enqueue(Kind::Action, actionName, value);
}
void InputSystem::NotifyDeviceLost(std::string_view device) {
    Enqueue(Kind::DeviceLost, device, {});
}
void InputSystem::NotifyDeviceRegained(std::string_view device) {
    Enqueue(Kind::DeviceRegained, device, {});
}
void InputSystem::SwitchControlScheme(std::string_view scheme) {
    Enqueue(Kind::ControlScheme, scheme, {});
}

void InputSystem::Register(PlayerInput* input) {
    if (std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end()) inputs_.push_back(input);
}

// Also sweeps out handles that have gone empty.
void InputSystem::Unregister(PlayerInput* input) {
    inputs_.erase(
        std::remove_if(inputs_.begin(), inputs_.end(),
                       [&](const Handle<PlayerInput>& h) { return h.Get() == input || !h; }),
        inputs_.end());
}

void InputSystem::Dispatch() {
    if (pendingCount_ == 0) return;
    // Input queued by handlers during delivery waits for the next frame.
    std::swap(pending_, delivering_);
    // Taken before the reset, because handlers raise pendingCount_ again while the loop runs.
    const std::size_t count = pendingCount_;
    pendingCount_ = 0;
    // After a burst the buffers differ in size: with 17 items one grew to 32 while the other still
    // has 16, so the smaller one catches up here.
    if (pending_.size() < delivering_.size()) pending_.resize(delivering_.size());
    const double time = world_.Time().realTime;
    for (std::size_t i = 0; i < count; ++i) {
        // The list as it stands now: a handler may enable or disable player inputs.
        scratch_.assign(inputs_.begin(), inputs_.end());
        for (const Handle<PlayerInput>& handle : scratch_) {
            // Looked up again for each item, as an earlier handler may have destroyed or disabled
            // this input.
            PlayerInput* input = handle.Get();
            if (input && input->IsActiveAndEnabled()) Deliver(delivering_[i], *input, time);
        }
    }
}

void InputSystem::Deliver(const Queued& item, PlayerInput& input, double time) {
    switch (item.kind) {
        case Kind::Binding:
            input.DeliverBinding(item.text, item.value, time);
            break;
        case Kind::Action:
            input.DeliverAction(item.text, item.value, time);
            break;
        case Kind::DeviceLost:
            input.DeliverDeviceLost(item.text);
            break;
        case Kind::DeviceRegained:
            input.DeliverDeviceRegained(item.text);
            break;
        case Kind::ControlScheme:
            input.DeliverControlScheme(item.text);
            break;
    }
}

}  // namespace engine
