#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a scene object or component: reads as empty once its target is destroyed.
// Copying is free; nothing is allocated.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const Object* o = target;
            slot_ = o->SlotIndex();
            generation_ = o->SlotGeneration();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const { return (ptr_ && Object::IsAlive(slot_, generation_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True for a handle that was never set, as opposed to one whose target died.
    bool IsUnset() const { return ptr_ == nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
