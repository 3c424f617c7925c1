#pragma once

#include <cstdint>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenSystem;

// What one tween does: move `property` from its value when the tween begins to `to` over
// `seconds` of real time with `ease`. A plain value; hand it to TweenSystem::Start or a
// TweenChain. The property's value type is erased here so the system can pool every tween alike.
class TweenRequest {
public:
    // A get or set function with its value type erased; cast back by ValueKind().
    using ErasedFn = void (*)();

    template <TweenValue V>
    TweenRequest(const TweenProperty<V>& property, V to, float seconds, Ease ease)
        : target_(property.target),
          kind_(property.kind),
          param_(property.param),
          get_(reinterpret_cast<ErasedFn>(property.get)),
          set_(reinterpret_cast<ErasedFn>(property.set)),
          seconds_(seconds < 0.0f ? 0.0f : seconds),
          valueKind_(TweenValueTraits<V>::kKind),
          ease_(ease) {
        TweenValueTraits<V>::Pack(to, to_);
    }

    Object* Target() const { return target_; }
    const TweenPropertyKind* Kind() const { return kind_; }
    std::uintptr_t Param() const { return param_; }
    float Seconds() const { return seconds_; }
    Ease GetEase() const { return ease_; }
    TweenValueKind ValueKind() const { return valueKind_; }
    // A request without a target, kind or accessors does nothing (it is dropped when it begins).
    bool IsValid() const { return target_ && kind_ && get_ && set_; }

private:
    friend class TweenSystem;

    Object* target_;
    const TweenPropertyKind* kind_;
    std::uintptr_t param_;
    ErasedFn get_;  // TweenProperty<V>::Getter, cast back by value kind
    ErasedFn set_;  // TweenProperty<V>::Setter, cast back by value kind
    float to_[4] = {};
    float seconds_;
    TweenValueKind valueKind_;
    Ease ease_;
};

}  // namespace engine
