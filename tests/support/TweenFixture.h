/*
 * Supplies tween tests with a target and a steady clock. Dial builds requests against its own
 * getters and setters, a test plays them through the world's tween system or a chain, and Frames
 * moves time on so the values change.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

// A plain object with two float properties, for tweens that need no scene.
struct Dial : engine::Object {
    float value = 0.0f;
    float other = 0.0f;
    // Counts calls to SetValue only; writes to `other` leave it unchanged, so a test can tell how
    // often a tween wrote `value`.
    int writes = 0;

    float Value() const { return value; }
    void SetValue(float v) {
        value = v;
        ++writes;
    }
    float Other() const { return other; }
    void SetOther(float v) { other = v; }

    // Separate kinds keep the two properties distinct, even though both are floats on the same
    // object.
    inline static constexpr engine::TweenPropertyKind kValue{"dial value"};
    inline static constexpr engine::TweenPropertyKind kOther{"dial other"};

    // Only describes the tween: building the request does not write to the dial or raise `writes`.
    engine::TweenRequest To(float target, float seconds, engine::Ease ease = engine::Ease::Linear) {
        return {engine::TweenProperty<float>::Members<&Dial::Value, &Dial::SetValue>(*this, kValue),
                target, seconds, ease};
    }
    engine::TweenRequest OtherTo(float target, float seconds) {
        return {engine::TweenProperty<float>::Members<&Dial::Other, &Dial::SetOther>(*this, kOther),
                target, seconds, engine::Ease::Linear};
    }
};

// A world at 60 frames a second on the manual clock.
class TweenFixture : public WorldFixture {
  protected:
    engine::TweenSystem& tweens() { return world.Tweens(); }
    engine::TweenChain Chain() { return engine::TweenChain(tweens()); }

    // Frames(30) runs half a second: 30 steps of 1/60 s. Zero or a negative count runs nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step(1.0 / 60.0);
    }

    // The scene holds the object; the default name may be reused for several, so keep the returned
    // reference to tell them apart.
    engine::Transform& NewTransform(const char* name = "t") {
        return *scene().CreateObject(name)->transform();
    }
};

}  // namespace testsupport
