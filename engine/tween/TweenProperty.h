#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Names one kind of animatable property ("local scale", "canvas group alpha"). Its address is
// its identity, so each kind is declared once, e.g. `inline static constexpr TweenPropertyKind
// kAlpha{"canvas group alpha"};` in the module that adapts it.
struct TweenPropertyKind {
    const char* name;
};

// One typed property of one object, read and written through plain functions. Its identity is
// (target's slot and generation, kind, param): a tween of it replaces, when it begins, every
// older tween with the same identity. `param` is passed to get/set and tells sub-properties of
// one kind apart (for example which named colour of a material); use 0 when there is only one.
//
// The target bounds the tween's life: once the target object dies, its tweens are dropped
// without touching it. Adaptor modules write small factories on top of this, for example
//
//   TweenProperty<float>::Members<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, kAlpha)
//
// or fill the fields with their own get/set functions.
template <TweenValue V>
struct TweenProperty {
    using Getter = V (*)(Object& target, std::uintptr_t param);
    using Setter = void (*)(Object& target, std::uintptr_t param, V value);

    Object* target = nullptr;
    const TweenPropertyKind* kind = nullptr;
    std::uintptr_t param = 0;
    Getter get = nullptr;
    Setter set = nullptr;

    // A property read and written through member functions of the target's class T.
    template <auto Get, auto Set, typename T>
    static TweenProperty Members(T& object, const TweenPropertyKind& kind,
                                 std::uintptr_t param = 0) {
        static_assert(std::is_base_of_v<Object, T>, "a tween target must be an engine::Object");
        TweenProperty p;
        p.target = &object;
        p.kind = &kind;
        p.param = param;
        p.get = [](Object& o, std::uintptr_t) -> V { return (static_cast<T&>(o).*Get)(); };
        p.set = [](Object& o, std::uintptr_t, V v) { (static_cast<T&>(o).*Set)(v); };
        return p;
    }
};

}  // namespace engine
