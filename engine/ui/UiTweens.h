#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class TextLabel;

// Tweens of UI elements; hand the requests to TweenSystem::Start or a TweenChain.
//
// Identity: anchored X, anchored Y and the whole anchored position are three properties, so a
// shake of a face's X and a drop of its Y run side by side; a tween of the whole position and
// one of an axis that overlap both write, the one requested later last.
class UiTweens {
  public:
    inline static constexpr TweenPropertyKind kAlpha{"canvas group alpha"};
    inline static constexpr TweenPropertyKind kAnchoredX{"anchored X"};
    inline static constexpr TweenPropertyKind kAnchoredY{"anchored Y"};
    inline static constexpr TweenPropertyKind kAnchoredPosition{"anchored position"};
    inline static constexpr TweenPropertyKind kImageColor{"image colour"};
    inline static constexpr TweenPropertyKind kTextColor{"text fill colour"};
    inline static constexpr TweenPropertyKind kSliderValue{"slider value"};

    static TweenRequest Alpha(CanvasGroup& group, float to, float seconds, Ease ease);
    static TweenRequest AnchoredX(RectTransform& rect, float to, float seconds, Ease ease);
    static TweenRequest AnchoredY(RectTransform& rect, float to, float seconds, Ease ease);
    static TweenRequest AnchoredPosition(RectTransform& rect, Vec2 to, float seconds, Ease ease);
    static TweenRequest ImageColor(Image& image, Color to, float seconds, Ease ease);
    static TweenRequest TextColor(TextLabel& label, Color to, float seconds, Ease ease);
    // Through SetValue: held in the slider's range, the fill follows.
    static TweenRequest SliderValue(Slider& slider, float to, float seconds, Ease ease);
};

}  // namespace engine
