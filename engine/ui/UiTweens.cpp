/*
 * Builds tween requests for UI elements without starting them. Each factory binds a getter and
 * setter pair, fixed at compile time, to one object and tags it with the property kind that
 * identifies it, then adds target, duration and easing. Writes go through the setters, so their
 * side effects happen during a tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {

TweenRequest UiTweens::Alpha(CanvasGroup& group, float to, float seconds, Ease ease) {
    auto p =
        TweenProperty<float>::Members<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, kAlpha);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::AnchoredX(RectTransform& rect, float to, float seconds, Ease ease) {
    auto p = TweenProperty<float>::Members<&RectTransform::AnchoredX, &RectTransform::SetAnchoredX>(
        rect, kAnchoredX);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::AnchoredY(RectTransform& rect, float to, float seconds, Ease ease) {
    auto p = TweenProperty<float>::Members<&RectTransform::AnchoredY, &RectTransform::SetAnchoredY>(
        rect, kAnchoredY);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::AnchoredPosition(RectTransform& rect, Vec2 to, float seconds, Ease ease) {
    // Writes both axes, under a kind of its own, apart from the single-axis tweens.
    auto p =
        TweenProperty<Vec2>::Members<&RectTransform::AnchoredPosition,
                                     &RectTransform::SetAnchoredPosition>(rect, kAnchoredPosition);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::ImageColor(Image& image, Color to, float seconds, Ease ease) {
    auto p = TweenProperty<Color>::Members<&Image::GetColor, &Image::SetColor>(image, kImageColor);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::TextColor(TextLabel& label, Color to, float seconds, Ease ease) {
    // Covers the fill only; the outline keeps its colour.
    auto p = TweenProperty<Color>::Members<&TextLabel::FillColor, &TextLabel::SetFillColor>(
        label, kTextColor);
    return {p, to, seconds, ease};
}

TweenRequest UiTweens::SliderValue(Slider& slider, float to, float seconds, Ease ease) {
    // A step that changes the held value raises OnValueChanged, and a whole-number slider moves in
    // whole jumps.
    auto p = TweenProperty<float>::Members<&Slider::Value, &Slider::SetValue>(slider, kSliderValue);
    return {p, to, seconds, ease};
}

}  // namespace engine
