#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class Transform;

// Tweens of a transform's placement.
//
// Identity: the whole local scale and its X and Y alone are one property ("local scale"), so a
// newer tween of either replaces older tweens of both. The positions are four properties:
// local position, local Y, world position and world X; two overlapping ones running at once
// both write, the one requested later last.
class TransformTweens {
public:
    inline static constexpr TweenPropertyKind kLocalScale{"local scale"};
    inline static constexpr TweenPropertyKind kLocalPosition{"local position"};
    inline static constexpr TweenPropertyKind kLocalPositionY{"local position Y"};
    inline static constexpr TweenPropertyKind kPosition{"world position"};
    inline static constexpr TweenPropertyKind kPositionX{"world position X"};
    inline static constexpr TweenPropertyKind kLocalRotation{"local rotation"};

    static TweenRequest LocalScale(Transform& t, Vec3 to, float seconds, Ease ease);
    // X and Y only; Z stays.
    static TweenRequest LocalScaleXY(Transform& t, Vec2 to, float seconds, Ease ease);
    static TweenRequest LocalPosition(Transform& t, Vec3 to, float seconds, Ease ease);
    // An absolute local Y; X and Z stay.
    static TweenRequest LocalPositionY(Transform& t, float to, float seconds, Ease ease);
    static TweenRequest Position(Transform& t, Vec3 to, float seconds, Ease ease);
    // An absolute world X; world Y and Z stay.
    static TweenRequest PositionX(Transform& t, float to, float seconds, Ease ease);
    // Along the shorter arc.
    static TweenRequest LocalRotation(Transform& t, Quat to, float seconds, Ease ease);
};

}  // namespace engine
