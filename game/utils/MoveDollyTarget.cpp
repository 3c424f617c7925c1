#include "game/utils/MoveDollyTarget.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/world/World.h"

namespace Stovenic::Utils {

void MoveDollyTarget::OnCreate() { _transform = transform(); }

void MoveDollyTarget::OnEnable() {
    _oscillate = true;
    StartLerp();
}

void MoveDollyTarget::OnDisable() { _oscillate = false; }

void MoveDollyTarget::StartLerp() {
    // Nobody waits for the drift; it ends on its own once switched off.
    [[maybe_unused]] engine::Task drift = Drift(++_run);
}

int MoveDollyTarget::CycleMilliseconds() const {
    // Whole seconds of one leg, for both legs. A leg shorter than a second would make the wait
    // zero and the loop spin without ever yielding, so it waits one frame at least.
    const int wholeSeconds = static_cast<int>(oscillationDuration);
    return std::max(1, wholeSeconds * 2000);
}

engine::Task MoveDollyTarget::Drift(std::uint32_t run) {
    while (_oscillate && run == _run) {
        if (engine::Transform* target = _transform.Get()) {
            engine::TweenChain(GetWorld().Tweens())
                .Add(engine::TransformTweens::PositionX(*target, deltaX, oscillationDuration,
                                                        engine::Ease::Smooth))
                .Then(engine::TransformTweens::PositionX(*target, -deltaX, oscillationDuration,
                                                         engine::Ease::Smooth));
        }
        co_await engine::Delay{CycleMilliseconds()};
    }
}

}  // namespace Stovenic::Utils

using Stovenic::Utils::MoveDollyTarget;

STOVENIC_REGISTER_COMPONENT(MoveDollyTarget, "MoveDollyTarget") {
    t.Field("deltaX", &MoveDollyTarget::deltaX);
    t.Field("oscillationDuration", &MoveDollyTarget::oscillationDuration);
}
