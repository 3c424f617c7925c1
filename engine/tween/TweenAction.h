#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class TweenAction;

// Anything a TweenAction can hold: called with no arguments (and not an action itself).
template <typename F>
concept ActionCallable = std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, TweenAction>;

// A small callback for tween steps and on-complete actions, stored in place (no heap). It holds
// any callable that is trivially copyable and at most kCapacity bytes: a lambda capturing
// `this`, pointers, handles and a few numbers. Bigger or owning captures fail to compile.
//
// An action may be bound to an owner object; once the owner has died the action is skipped, so
// a tween outliving the component that started it never calls into freed memory.
class TweenAction {
public:
    static constexpr std::size_t kCapacity = 48;

    TweenAction() = default;

    template <ActionCallable F>
    TweenAction(F fn) {  // NOLINT(google-explicit-constructor): lambdas convert implicitly
        Store(fn);
    }

    template <ActionCallable F>
    TweenAction(const Object& owner, F fn) {
        Store(fn);
        BindOwner(owner);
    }

    // Calls (object.*Member)() while the object lives.
    template <auto Member, typename C>
    static TweenAction Of(C& object) {
        C* self = &object;
        TweenAction a([self] { (self->*Member)(); });
        if constexpr (std::is_base_of_v<Object, C>) a.BindOwner(object);
        return a;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    // Binds the action to `owner` unless it already has one.
    TweenAction& OwnedByDefault(const Object& owner) {
        if (!hasOwner_) BindOwner(owner);
        return *this;
    }

    // Runs the callable unless the action is empty or its owner has died; true when it ran.
    bool Run() {
        if (!invoke_) return false;
        if (hasOwner_ && !Object::IsAlive(ownerSlot_, ownerGeneration_)) return false;
        invoke_(storage_);
        return true;
    }

private:
    template <typename F>
    void Store(F& fn) {
        static_assert(sizeof(F) <= kCapacity, "tween action captures too much; capture pointers");
        static_assert(alignof(F) <= kAlign, "tween action capture is over-aligned");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "tween actions capture only plain values (pointers, handles, numbers)");
        std::memcpy(storage_, static_cast<const void*>(&fn), sizeof(F));
        invoke_ = [](void* storage) { (*static_cast<F*>(storage))(); };
    }

    void BindOwner(const Object& owner) {
        hasOwner_ = true;
        ownerSlot_ = owner.SlotIndex();
        ownerGeneration_ = owner.SlotGeneration();
    }

    static constexpr std::size_t kAlign = 8;
    alignas(kAlign) unsigned char storage_[kCapacity] = {};
    void (*invoke_)(void*) = nullptr;
    std::uint32_t ownerSlot_ = 0;
    std::uint32_t ownerGeneration_ = 0;
    bool hasOwner_ = false;
};

}  // namespace engine
