#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// The repeated steps a component type writes itself. The scene visits a component in a step's
// loop only when its type overrides that step, so the many components that only react to
// events cost nothing per frame. Worked out from the type when the component is added.
enum class Steps : std::uint8_t {
    None = 0,
    Frame = 1,
    PhysicsStep = 2,
    AfterFrame = 4,
    All = 7,
};

constexpr Steps operator|(Steps a, Steps b) {
    return static_cast<Steps>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(Steps set, Steps step) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(step)) != 0;
}

namespace detail {

// Derives from T to name T's protected steps; the type of `&Probe::OnFrame` tells which class
// declared the step that T runs: Component's own empty one or an override.
template <typename T>
struct StepProbe : T {
    template <typename Member>
    static constexpr Steps If(Steps step) {
        return std::is_same_v<Member, void (Component::*)()> ? Steps::None : step;
    }
    static constexpr Steps Overridden() {
        return If<decltype(&StepProbe::OnFrame)>(Steps::Frame) |
               If<decltype(&StepProbe::OnPhysicsStep)>(Steps::PhysicsStep) |
               If<decltype(&StepProbe::OnAfterFrame)>(Steps::AfterFrame);
    }
};

}  // namespace detail

// Every step for a type that cannot be looked into (a final class): it is visited as before.
template <typename T>
constexpr Steps StepsOverriddenBy() {
    if constexpr (std::is_final_v<T>)
        return Steps::All;
    else
        return detail::StepProbe<T>::Overridden();
}

}  // namespace engine
